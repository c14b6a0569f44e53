/*
 * Modal dialog that asks which reading of a character to use, showing the character in its
 * context. It answers by itself with the first reading when its countdown runs out. A click in the
 * list, the countdown, Esc and the close box all set m_answer. The abort button instead emits
 * abortRequested and closes with Rejected, leaving the answer unset. Ticking Check2 only emits
 * automaticRecognitionChosen and leaves any closing to the receiver.
 */
#include "gui/conversion/ChoosePinyinDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/pinyin/SyllableStyler.h"
#include "gui/shell/DesignFonts.h"

// A fixed-size dialog with a title bar and a close button, but no minimize or maximize button.
ChoosePinyinDialog::ChoosePinyinDialog(QChar character, const QStringList &readings, const QString &before,
                                       const QString &after, QWidget *parent, PinyinStyle style)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_readings(readings)
    , m_timer(new QTimer(this))
    , m_secondsLabel(new QLabel(QString::number(kCountdownSeconds), this))
    , m_countdownText(new QLabel(QStringLiteral("秒后将自动选择第一个读音"), this))
    , m_remember(new QCheckBox(this))
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("   请选择拼音"));
    setModal(true);

    auto *left = new QLabel(before, this);
    left->setObjectName(QStringLiteral("Label2_0"));
    left->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *middle = new QLabel(QString(character), this);
    middle->setObjectName(QStringLiteral("Label2_1"));
    middle->setStyleSheet(QStringLiteral("color: red;"));
    auto *right = new QLabel(after, this);
    right->setObjectName(QStringLiteral("Label2_2"));

    const SyllableStyler styler(style);
    // With no readings, value(0) gives an empty string, so the box shows nothing rather than
    // failing.
    auto *reading = new QLineEdit(styler.styled(readings.value(0)), this);
    reading->setObjectName(QStringLiteral("label3"));
    reading->setReadOnly(true);
    reading->setAlignment(Qt::AlignCenter);
    reading->setFont(DesignFonts::song(15.75));

    auto *big = new QLabel(QString(character), this);
    big->setObjectName(QStringLiteral("label1"));
    big->setAlignment(Qt::AlignCenter);
    big->setFont(DesignFonts::song(60));

    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("List1"));
    list->setFont(DesignFonts::song(14.25));
    // Each item shows the styled text but keeps the plain reading under Qt::UserRole, and that
    // plain reading is what a click passes to choose.
    for (const QString &r : readings) {
        auto *item = new QListWidgetItem(styler.styled(r), list);
        item->setData(Qt::UserRole, r);
    }

    m_secondsLabel->setObjectName(QStringLiteral("label5"));
    m_countdownText->setObjectName(QStringLiteral("Label4"));
    auto *stopCountdown = new QCheckBox(QStringLiteral("取消自动选择"), this);
    stopCountdown->setObjectName(QStringLiteral("Check1"));
    auto *automatic = new QCheckBox(QStringLiteral("使用智能识别"), this);
    automatic->setObjectName(QStringLiteral("Check2"));
    auto *abort = new QPushButton(QStringLiteral("中止识别"), this);
    abort->setObjectName(QStringLiteral("Command1"));
    abort->setAutoDefault(false);

    auto *context = new QHBoxLayout;
    context->addWidget(left, 1);
    context->addWidget(middle);
    context->addWidget(right, 1);
    auto *picture = new QVBoxLayout;
    picture->addWidget(reading);
    picture->addWidget(big, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(picture, 1);
    body->addWidget(list, 1);
    auto *countdown = new QHBoxLayout;
    countdown->addWidget(m_secondsLabel);
    countdown->addWidget(m_countdownText, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(stopCountdown);
    options->addWidget(automatic);
    options->addStretch(1);
    options->addWidget(abort);
    m_remember->setObjectName(QStringLiteral("CheckRemember"));
    // Hidden, the box takes no room in the layout until offerToRemember shows it.
    m_remember->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(context);
    layout->addLayout(body, 1);
    layout->addLayout(countdown);
    layout->addWidget(m_remember);
    layout->addLayout(options);
    // Sized to its contents but never below 360 x 300, and fixed so the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(360, 300)));

    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(item->data(Qt::UserRole).toString()); });
    connect(stopCountdown, &QCheckBox::toggled, this, [this](bool ticked) {
        // Unticking does not start the countdown again: the dialog then waits for a click.
        if (ticked) {
            m_timer->stop();
            m_secondsLabel->hide();
            m_countdownText->hide();
        }
    });
    connect(automatic, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            emit automaticRecognitionChosen();
    });
    // done() closes without going through reject(), so no answer is set on abort.
    connect(abort, &QPushButton::clicked, this, [this] {
        m_aborted = true;
        emit abortRequested();
        done(QDialog::Rejected);
    });

    // The timer starts here in the constructor, so the countdown runs from construction, not from
    // when the dialog is shown.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ChoosePinyinDialog::tick);
    m_timer->start();
}

ChoosePinyinDialog::~ChoosePinyinDialog() = default;

void ChoosePinyinDialog::offerToRemember(const QString &word)
{
    m_remember->setText(QStringLiteral("记住“%1”的这个读音，不再询问").arg(word));
    m_remember->show();
    // Sizing again makes room for the box that is now visible.
    setFixedSize(sizeHint().expandedTo(QSize(360, 300)));
}

bool ChoosePinyinDialog::rememberAnswer() const
{
    // A hidden box counts as unticked, so a dialog never offered the choice always answers false.
    return !m_remember->isHidden() && m_remember->isChecked();
}

void ChoosePinyinDialog::tick()
{
    // The count is decremented before the test, so the choice is made on the tick that reaches
    // zero, and the label shows "0" at that moment.
    if (--m_secondsLeft > 0) {
        m_secondsLabel->setText(QString::number(m_secondsLeft));
        return;
    }
    m_secondsLabel->setText(QStringLiteral("0"));
    // With no readings this chooses an empty string.
    choose(m_readings.value(0));
}

void ChoosePinyinDialog::reject()
{
    // The close box and Esc answer as the countdown would: with the first reading.
    if (!m_answer && !m_aborted)
        m_answer = m_readings.value(0);
    QDialog::reject();
}

void ChoosePinyinDialog::choose(const QString &reading)
{
    // The timer stops first so that no later tick chooses again once the dialog has closed.
    m_timer->stop();
    m_answer = reading;
    done(QDialog::Accepted);
}
