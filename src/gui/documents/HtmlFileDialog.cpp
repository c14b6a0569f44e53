/*
 * Builds the HTML export's save dialog. A grid holds a FileBrowser filtered to *.htm, a box for
 * the characters per row, a name box, and the 保存 and 取消 buttons. A single click on a file copies
 * its name into the name box; activating a file also runs confirm. confirm checks the per-row
 * count and the name, joins the browser's folder and the name into a .htm path, asks before
 * overwriting an existing file, and only then accepts. The outcome is kept as the text of the
 * hidden label Label2, which confirmed() reads back.
 */
#include "gui/documents/HtmlFileDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/documents/FileNameRules.h"
#include "core/settings/SettingValue.h"
#include "gui/documents/FileBrowser.h"
#include "gui/documents/FileDialogFrame.h"
#include "gui/shell/MessageBoxes.h"

namespace {

// A null name leaves the object name unset, as for the location label.
QLabel *newLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

HtmlFileDialog::HtmlFileDialog(const QString &startFolder, const Volumes &volumes, MessageBoxes &messageBoxes,
                               QWidget *parent)
    : QDialog(parent)
    , m_messageBoxes(messageBoxes)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("输出为htm文件"));

    // The design names no label over the lists of this dialog (SkinLabel3 is the
    // per-row label here).
    m_locationLabel = newLabel(nullptr, QStringLiteral("文件位置"), this);
    m_browser = new FileBrowser(volumes, messageBoxes, this);
    m_perRowLabel = newLabel("SkinLabel3", QStringLiteral("网页中每行字数为："), this);
    m_perRowBox = new QLineEdit(QString::fromLatin1(kDefaultPerRow), this);
    m_perRowBox->setObjectName(QStringLiteral("Text3"));
    m_perRowBox->setAlignment(Qt::AlignCenter);
    m_nameLabel = newLabel("SkinLabel1", QStringLiteral("文件名"), this);
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    m_typeLabel = newLabel("SkinLabel2", QStringLiteral("文件类型"), this);
    m_typeBox = new QLineEdit(QStringLiteral("网页文件(*.htm)"), this);
    m_typeBox->setObjectName(QStringLiteral("Text2"));
    m_typeBox->setReadOnly(true);
    m_saveButton = new QPushButton(QStringLiteral("保存"), this);
    m_saveButton->setObjectName(QStringLiteral("Command1"));
    m_saveButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    // Starts as "true"; confirm and reject overwrite it, so confirmed() reflects the last action
    // taken.
    m_result = newLabel("Label2", QStringLiteral("true"), this);
    m_result->hide();
    // The fixed-size constraint sizes the dialog from its contents, so this minimum is what gives
    // the file lists their room.
    m_browser->setMinimumSize(480, 240);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_locationLabel, 0, 0, 1, 3);
    layout->addWidget(m_browser, 1, 0, 1, 3);
    auto *perRow = new QHBoxLayout;
    perRow->addWidget(m_perRowLabel);
    perRow->addWidget(m_perRowBox);
    perRow->addStretch();
    m_perRowBox->setMaximumWidth(60);
    layout->addLayout(perRow, 2, 0, 1, 3);
    layout->addWidget(m_nameLabel, 3, 0);
    layout->addWidget(m_nameBox, 3, 1);
    layout->addWidget(m_saveButton, 3, 2);
    layout->addWidget(m_typeLabel, 4, 0);
    layout->addWidget(m_typeBox, 4, 1);
    layout->addWidget(m_cancelButton, 4, 2);
    // Called after the layout is installed, because setUp fixes the size constraint only when the
    // dialog already has a layout.
    FileDialogFrame::setUp(*this);

    m_browser->setPattern(QStringLiteral("*.htm"));
    m_browser->setFolder(startFolder);

    // A single click only fills in the name; activating a file also saves at once.
    connect(m_browser, &FileBrowser::fileClicked, m_nameBox, &QLineEdit::setText);
    connect(m_browser, &FileBrowser::fileActivated, this, [this](const QString &name) {
        m_nameBox->setText(name);
        confirm();
    });
    connect(m_saveButton, &QPushButton::clicked, this, &HtmlFileDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &HtmlFileDialog::reject);
}

bool HtmlFileDialog::confirmed() const
{
    return m_result->text() == QLatin1String("true");
}

QString HtmlFileDialog::path() const
{
    return m_nameBox->text();
}

QString HtmlFileDialog::perRowText() const
{
    return m_perRowBox->text();
}

QString HtmlFileDialog::folder() const
{
    return m_browser->folder();
}

void HtmlFileDialog::clearName()
{
    m_nameBox->clear();
}

void HtmlFileDialog::confirm()
{
    // Each 保存 decides afresh, also after a declined overwrite.
    m_result->setText(QStringLiteral("true"));
    const QString perRow = m_perRowBox->text();
    // An invalid count is reset to the default but does not stop the save. For example, "0" or
    // "abc" becomes "17", and the name check still runs.
    if (perRow.isEmpty() || SettingValue::number(perRow) < 1) {
        m_messageBoxes.show(this, QStringLiteral("错误"), QStringLiteral("请输入每行字数，默认值为17"),
                            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        m_perRowBox->setText(QString::fromLatin1(kDefaultPerRow));
    }
    const QString name = m_nameBox->text();
    if (name.isEmpty()) {
        m_messageBoxes.show(this, QStringLiteral("缺少文件名"), QStringLiteral("请输入或选择文件名!"),
                            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        m_nameBox->setFocus();
        // Returns without accepting, so the dialog stays open and Label2 still reads "true".
        return;
    }
    const QString path = FileNameRules::withHtmExtension(FileNameRules::joinFolder(m_browser->folder(), name));
    // The name box now holds the full path, which path() returns to the export.
    m_nameBox->setText(path);
    if (QFileInfo::exists(path)) {
        const auto answer =
            m_messageBoxes.show(this, QStringLiteral("保存文件"), QStringLiteral("此文件已存在，是否要覆盖此文件？"),
                                MessageBoxes::Icon::Warning, MessageBoxes::Buttons::OkCancel);
        if (answer != MessageBoxes::Answer::Ok) {
            // A declined overwrite marks the dialog unconfirmed and empties the name, so the next
            // 保存 needs a name again.
            m_result->setText(QStringLiteral("false"));
            m_nameBox->clear();
            return;
        }
    }
    accept();
}

void HtmlFileDialog::reject()
{
    // QDialog routes Esc and the close box through reject() as well, so every way of dismissing
    // the dialog sets "false".
    m_result->setText(QStringLiteral("false"));
    QDialog::reject();
}

void HtmlFileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base class has shown the dialog, once its frame size is known.
    FileDialogFrame::centreOnScreen(*this);
}
