/*
 * Runs the modal online-update dialog: it lays out its controls at fixed twip positions, hands
 * 检测最新版本 and 开始升级 to an UpdateWorkflow, and shows each result the workflow signals back through
 * showChecked and showDownloaded. A check fills the three version values and enables 开始升级 only for
 * a newer version. A download shows the status line and the marquee of five arrows until its
 * result arrives. Each result emits checkFinished or downloadFinished, before the dialog closes
 * when it closes. Every way of closing goes through done(), which cancels the workflow and stops
 * the marquee.
 */
#include "gui/update/UpdateDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/ProductInfo.h"
#include "core/update/VersionFile.h"
#include "core/window/Twips.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/MessageBoxes.h"

namespace {

const QString kUpdateTitle = QStringLiteral("升级");
const QString kTimedOutTitle = QStringLiteral("登录网络超时");
const QString kTimedOut = QStringLiteral("系统请求登录网络超时，请下次再登录internet后再试！");
const QString kDownloading = QStringLiteral("正在下载升级文件，请稍候……");

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Texts of the server show as they are: "<b>2.3</b>" is not bold.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// No button is auto-default, so a button that takes the focus does not become the one Enter
// presses.
QPushButton *makeButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace

UpdateDialog::UpdateDialog(MessageBoxes &messageBoxes, const Setup &setup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_messageBoxes(messageBoxes)
    , m_workflow(new UpdateWorkflow(setup, this))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("音韵星网上升级"));
    setModal(true);
    // buildControls sets the fixed size, so the centring below works from the dialog's final rect.
    buildControls();

    connect(m_workflow, &UpdateWorkflow::checked, this, &UpdateDialog::showChecked);
    connect(m_workflow, &UpdateWorkflow::downloaded, this, &UpdateDialog::showDownloaded);

    // Centred on the screen.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

UpdateDialog::~UpdateDialog()
{
    // The workflow is a child of the dialog; it is told to cancel before the two are destroyed.
    m_workflow->cancel();
}

void UpdateDialog::buildControls()
{
    // Every position and size below is in twips, turned into pixels at the screen's logical
    // vertical DPI; place sets a widget's geometry from left, top, width and height.
    const Twips twips(logicalDpiY());
    const auto place = [&twips](QWidget *widget, int left, int top, int width, int height) {
        widget->setGeometry(twips.toPixels(QRect(left, top, width, height)));
    };
    setFixedSize(twips.toPixels(6630), twips.toPixels(4575));

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("Picture1"));
    m_banner->setPixmap(Artwork::updateBanner());
    m_banner->setScaledContents(true);
    place(m_banner, 60, 90, 1350, 4350);

    m_infoFrame = new QGroupBox(QStringLiteral("升级信息(当前版本：%1)").arg(ProductInfo::version()), this);
    m_infoFrame->setObjectName(QStringLiteral("Frame4"));
    place(m_infoFrame, 1530, 60, 4905, 1320);
    place(makeLabel(QStringLiteral("SkinLabel1"), QStringLiteral("最新版本："), m_infoFrame), 150, 330, 1110, 255);
    place(makeLabel(QStringLiteral("SkinLabel3"), QStringLiteral("日期："), m_infoFrame), 2340, 330, 690, 255);
    place(makeLabel(QStringLiteral("SkinLabel2"), QStringLiteral("升级包大小："), m_infoFrame), 150, 840, 1230, 255);
    // Label15_0 … 2 start empty and are filled by showChecked with the latest version, its date
    // and the package size.
    for (int index = 0; index < 3; ++index)
        m_infoValues[index] = makeLabel(QStringLiteral("Label15_%1").arg(index), {}, m_infoFrame);
    place(m_infoValues[0], 1260, 330, 1020, 255);
    place(m_infoValues[1], 3000, 330, 1860, 255);
    place(m_infoValues[2], 1380, 840, 3480, 255);

    m_status = makeLabel(QStringLiteral("Label8"), QStringLiteral("正在下载升级文件,请稍候..."), this);
    place(m_status, 1530, 1470, 3300, 255);
    m_status->hide();

    m_marqueeFrame = new QFrame(this);
    m_marqueeFrame->setObjectName(QStringLiteral("Frame9"));
    m_marqueeFrame->setFrameShape(QFrame::StyledPanel);
    // Grey, so that the black and the yellow ">" both stand out, under any skin.
    m_marqueeFrame->setStyleSheet(QStringLiteral("QFrame#Frame9 { background-color: #8c8c8c; }"));
    place(m_marqueeFrame, 4920, 1410, 1515, 330);
    // Indices 9, 8, 7, 6, 5 from left to right.
    for (int index = 9; index >= 5; --index) {
        auto *arrow = makeLabel(QStringLiteral("Label18_%1").arg(index), QStringLiteral(">"), m_marqueeFrame);
        QFont font = DesignFonts::song(10.5);
        font.setBold(true);
        arrow->setFont(font);
        arrow->setAlignment(Qt::AlignCenter);
        // Each arrow is 285 twips wide: index 9 sits at 60 and index 5 at 60 + 4 × 285 = 1200, so
        // the row ends at 1485 inside the 1515-wide frame.
        place(arrow, 60 + (9 - index) * 285, 30, 285, 270);
        // m_marqueeArrows[0] holds index 5 and m_marqueeArrows[4] holds index 9.
        m_marqueeArrows[index - 5] = arrow;
    }
    m_marqueeFrame->hide();

    m_messageBox = new QPlainTextEdit(this);
    m_messageBox->setObjectName(QStringLiteral("Text1"));
    m_messageBox->setFont(DesignFonts::song(10.5));
    m_messageBox->setPlainText(QStringLiteral("单击“检测最新版本”登录网络查看《音韵星》\n的最新版本。"));
    place(m_messageBox, 1530, 1800, 4905, 1605);

    m_checkButton = makeButton(QStringLiteral("Command11"), QStringLiteral("检测最新版本"), this);
    place(m_checkButton, 1530, 3630, 1575, 495);
    m_downloadButton = makeButton(QStringLiteral("Command9"), QStringLiteral("开始升级"), this);
    place(m_downloadButton, 3285, 3630, 1455, 495);
    m_downloadButton->setEnabled(false);
    m_cancelButton = makeButton(QStringLiteral("Command10"), QStringLiteral("取消"), this);
    place(m_cancelButton, 4980, 3630, 1455, 495);
    connect(m_checkButton, &QPushButton::clicked, this, &UpdateDialog::checkLatestVersion);
    connect(m_downloadButton, &QPushButton::clicked, this, &UpdateDialog::downloadUpdate);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_marqueeTimer = new QTimer(this);
    m_marqueeTimer->setObjectName(QStringLiteral("Timer2"));
    m_marqueeTimer->setInterval(400);
    connect(m_marqueeTimer, &QTimer::timeout, this, &UpdateDialog::stepMarquee);
    m_marqueeTimer->start();
}

QString UpdateDialog::packagePath() const
{
    return m_workflow->packagePath();
}

bool UpdateDialog::isBusy() const
{
    return m_workflow->isBusy();
}

void UpdateDialog::stepMarquee()
{
    // The yellow ">" steps from left to right through 8, 7, 6, 5 and starts again at 9.
    const auto colour = [this](int index, const char *color) {
        m_marqueeArrows[index - 5]->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    };
    colour(m_marqueePosition, "#000000");
    // Example: at 5 that arrow turns black, the position drops to 4 and wraps to 9, so the
    // leftmost arrow turns yellow; the timer takes one step every 400 ms.
    if (--m_marqueePosition == 4)
        m_marqueePosition = 9;
    colour(m_marqueePosition, "#ffff00");
}

void UpdateDialog::checkLatestVersion()
{
    // A click while a check or download runs is ignored; the check button stays disabled until
    // showChecked enables it again.
    if (isBusy())
        return;
    m_checkButton->setEnabled(false);
    m_workflow->check();
}

void UpdateDialog::showChecked(const UpdateWorkflow::Result &result)
{
    m_checkButton->setEnabled(true);
    switch (result.outcome) {
    case UpdateWorkflow::Outcome::Disconnected:
        m_messageBoxes.show(this, QStringLiteral("检测版本"),
                            QStringLiteral("系统检测到你还没有连接到internet,请登录网络后再试！"),
                            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        emit checkFinished();
        // Being disconnected closes the dialog: checkFinished is emitted here, before reject, and
        // the return keeps it from being emitted a second time below.
        reject();
        return;
    case UpdateWorkflow::Outcome::TimedOut:
        showTimedOut();
        break;
    case UpdateWorkflow::Outcome::Newer:
    case UpdateWorkflow::Outcome::NotNewer: {
        const bool newer = result.outcome == UpdateWorkflow::Outcome::Newer;
        m_infoValues[0]->setText(result.line->version);
        m_infoValues[1]->setText(VersionFile::dateText(result.line->date));
        m_infoValues[2]->setText(VersionFile::shownSize(result.line->size));
        // Only a newer version enables 开始升级; an equal or older one leaves it disabled and says so
        // in a message box.
        m_downloadButton->setEnabled(newer);
        if (newer)
            m_messageBox->setPlainText(QStringLiteral("单击开始升级按钮下载升级文件，请耐心等待……"));
        else
            m_messageBoxes.show(this, kUpdateTitle,
                                QStringLiteral("你的《音韵星》已经是最新版本！请过一段时间后再试！"),
                                MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
        break;
    }
    case UpdateWorkflow::Outcome::Failed:
    // Both outcomes show the workflow's problem text in an error box.
    case UpdateWorkflow::Outcome::Kept:
        fail(result.problem);
        break;
    }
    emit checkFinished();
}

void UpdateDialog::downloadUpdate()
{
    if (isBusy())
        return;
    m_status->setText(QStringLiteral("正在登录网络……"));
    m_status->show();
    m_marqueeTimer->start();
    m_marqueeFrame->show();
    m_status->setText(kDownloading);
    // Both buttons stay disabled during the download; endDownloadShow enables only the check
    // button again, so after a failed download 开始升级 needs a new check first.
    m_downloadButton->setEnabled(false);
    m_checkButton->setEnabled(false);
    m_workflow->download();
}

void UpdateDialog::showDownloaded(const UpdateWorkflow::Result &result)
{
    // The controls are restored first, so the message boxes below appear over a dialog that no
    // longer shows a download running.
    endDownloadShow();
    switch (result.outcome) {
    case UpdateWorkflow::Outcome::Kept: {
        m_messageBoxes.show(this, QStringLiteral("下载升级包"), keptText(result), MessageBoxes::Icon::Information,
                            MessageBoxes::Buttons::Ok);
        emit downloadFinished();
        // A kept package closes the dialog as accepted, with downloadFinished emitted first.
        accept();
        return;
    }
    case UpdateWorkflow::Outcome::TimedOut:
        showTimedOut();
        break;
    case UpdateWorkflow::Outcome::Failed:
    case UpdateWorkflow::Outcome::Newer:
    case UpdateWorkflow::Outcome::NotNewer:
    case UpdateWorkflow::Outcome::Disconnected:
        fail(result.problem);
        break;
    }
    emit downloadFinished();
}

QString UpdateDialog::keptText(const UpdateWorkflow::Result &result) const
{
    const UpdateWorkflow::Setup &setup = m_workflow->setup();
    const QString folder = QDir::toNativeSeparators(setup.downloadFolder);
    // A zip package is unpacked by hand over the program file. Any other kind is named by
    // kDebFileName and is either opened already in the package installer or installed with the apt
    // command shown.
    if (setup.packageKind == UpdatePackage::Kind::Zip) {
        const QFileInfo program(setup.programFile);
        return QStringLiteral("升级版本下载完成，请将%1下的%2解压并覆盖掉%3下的“%4”文件即可！")
            .arg(folder, UpdatePackage::kFileName, QDir::toNativeSeparators(program.absolutePath()),
                 program.fileName());
    }
    if (result.installerOpened)
        return QStringLiteral("升级版本下载完成，已经用软件包安装程序打开%1下的%2，请按它的提示完成安装。")
            .arg(folder, UpdatePackage::kDebFileName);
    // apt takes a package file by a path that starts with "/" or "./".
    QString path = QDir(setup.downloadFolder).absoluteFilePath(UpdatePackage::kDebFileName);
    // The path from absoluteFilePath starts with "/". Example: /home/a b/x.deb becomes '/home/a
    // b/x.deb', and each single quote inside is written as '\'' so that the shell reads it as part
    // of the path.
    if (path.contains(QLatin1Char(' ')) || path.contains(QLatin1Char('\'')))
        path = QLatin1Char('\'') + path.replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
    return QStringLiteral("升级版本下载完成，已保存在%1下。请在终端中运行下面的命令安装：\nsudo apt install %2")
        .arg(folder, path);
}

void UpdateDialog::endDownloadShow()
{
    m_marqueeTimer->stop();
    m_status->hide();
    m_marqueeFrame->hide();
    m_checkButton->setEnabled(true);
}

void UpdateDialog::fail(const QString &text)
{
    m_messageBoxes.show(this, kUpdateTitle, text, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
}

void UpdateDialog::showTimedOut()
{
    m_messageBoxes.show(this, kTimedOutTitle, kTimedOut, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
}

// accept() and reject() end here, whether they come from 取消, the close button, Escape or the
// handlers above: the workflow is cancelled and the marquee stopped before the dialog closes.
void UpdateDialog::done(int result)
{
    m_workflow->cancel();
    m_marqueeTimer->stop();
    m_status->hide();
    m_marqueeFrame->hide();
    QDialog::done(result);
}
