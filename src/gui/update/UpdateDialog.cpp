#include "gui/update/UpdateDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include "core/ProductInfo.h"
#include "core/update/UpdateServer.h"
#include "core/update/VersionFile.h"
#include "core/window/Twips.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/MessageBoxes.h"

namespace {

const QString kUpdateTitle = QStringLiteral("升级");
const QString kNotCompleted = QStringLiteral("没有登录升级服务器或者下载升级文件没有完成！");
const QString kTimedOutTitle = QStringLiteral("登录网络超时");
const QString kTimedOut = QStringLiteral("系统请求登录网络超时，请下次再登录internet后再试！");
const QString kDownloading = QStringLiteral("正在下载升级文件，请稍候……");

enum class Fetched { VersionFile, Package };

// Why a fetch that did not time out failed, in a sentence.
QString failureText(const UpdateFetch::Result &result, Fetched what, const QString &folder)
{
    const QString start = what == Fetched::VersionFile ? QStringLiteral("检测最新版本没有完成：")
                                                       : QStringLiteral("下载升级文件没有完成：");
    QString detail;
    switch (result.outcome) {
    case UpdateFetch::Outcome::HttpStatus:
        detail = QStringLiteral("升级服务器回答 HTTP %1。").arg(result.httpStatus);
        break;
    case UpdateFetch::Outcome::TooLarge:
        detail = what == Fetched::VersionFile ? QStringLiteral("版本文件超过 64 KB。")
                                              : QStringLiteral("升级文件超过 200 MB。");
        break;
    case UpdateFetch::Outcome::TooManyRedirects:
        detail = QStringLiteral("升级服务器转向超过 %1 次。").arg(UpdateServer::kMaxRedirects);
        break;
    case UpdateFetch::Outcome::WriteFailed:
        detail = QStringLiteral("无法写入%1。").arg(QDir::toNativeSeparators(folder));
        break;
    case UpdateFetch::Outcome::RedirectRefused:
    case UpdateFetch::Outcome::NetworkError:
        detail = result.reason + QStringLiteral("。");
        break;
    case UpdateFetch::Outcome::Done:
    case UpdateFetch::Outcome::TimedOut:
        break;
    }
    return start + detail;
}

QString verdictText(UpdatePackage::Verdict verdict)
{
    switch (verdict) {
    case UpdatePackage::Verdict::NotAZip:
        return QStringLiteral("读不出文件目录");
    case UpdatePackage::Verdict::NoEntries:
        return QStringLiteral("里面没有文件");
    case UpdatePackage::Verdict::DamagedEntry:
        return QStringLiteral("有文件已经损坏");
    case UpdatePackage::Verdict::UnsafeName:
        return QStringLiteral("有文件会解压到目录以外");
    case UpdatePackage::Verdict::TooLargeUnpacked:
        return QStringLiteral("解压后太大");
    case UpdatePackage::Verdict::Good:
    case UpdatePackage::Verdict::Cancelled:
        break;
    }
    return {};
}

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Texts of the server show as they are: "<b>2.3</b>" is not bold.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *makeButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

UpdateDialog::Reachability systemReachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = QNetworkInformation::instance();
    // No backend (no network manager, as on a build machine): unknown, and the check
    // goes on.
    return information ? information->reachability() : UpdateDialog::Reachability::Unknown;
}

} // namespace

UpdateDialog::Setup UpdateDialog::defaultSetup()
{
    Setup setup;
    setup.server = QUrl(ProductInfo::updateServer());
    return setup;
}

UpdateDialog::UpdateDialog(MessageBoxes &messageBoxes, const Setup &setup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_messageBoxes(messageBoxes)
    , m_setup(setup)
    , m_network(new QNetworkAccessManager(this))
    , m_fetch(new UpdateFetch(*m_network, this))
{
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QDir::homePath();
    if (m_setup.programFile.isEmpty())
        m_setup.programFile = QCoreApplication::applicationFilePath();

    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("音韵星网上升级"));
    setModal(true);
    buildControls();

    connect(m_fetch, &UpdateFetch::finished, this, [this](const UpdateFetch::Result &result) {
        if (m_download)
            packageFetched(result);
        else
            versionFetched(result);
    });

    // Centred on the screen.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

UpdateDialog::~UpdateDialog()
{
    stopWork();
}

void UpdateDialog::buildControls()
{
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
        place(arrow, 60 + (9 - index) * 285, 30, 285, 270);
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
    return QDir(m_setup.downloadFolder).filePath(UpdatePackage::kFileName);
}

bool UpdateDialog::isBusy() const
{
    return m_fetch->isRunning() || m_checkThread;
}

void UpdateDialog::stepMarquee()
{
    // The yellow ">" steps from left to right through 8, 7, 6, 5 and starts again at 9.
    const auto colour = [this](int index, const char *color) {
        m_marqueeArrows[index - 5]->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    };
    colour(m_marqueePosition, "#000000");
    if (--m_marqueePosition == 4)
        m_marqueePosition = 9;
    colour(m_marqueePosition, "#ffff00");
}

void UpdateDialog::checkLatestVersion()
{
    if (isBusy())
        return;
    if (reachability() == Reachability::Disconnected) {
        m_messageBoxes.show(this, QStringLiteral("检测版本"),
                            QStringLiteral("系统检测到你还没有连接到internet,请登录网络后再试！"),
                            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        emit checkFinished();
        reject();
        return;
    }
    m_versionBytes.clear();
    m_versionSink = std::make_unique<QBuffer>(&m_versionBytes);
    m_versionSink->open(QIODevice::WriteOnly);
    m_checkButton->setEnabled(false);
    m_fetch->start(UpdateServer(m_setup.server).versionFileUrl(), *m_versionSink,
                   {VersionFile::kMaxBytes, m_setup.idleTimeout});
}

void UpdateDialog::versionFetched(const UpdateFetch::Result &result)
{
    m_versionSink.reset();
    m_checkButton->setEnabled(true);
    if (result.outcome == UpdateFetch::Outcome::TimedOut) {
        m_messageBoxes.show(this, kTimedOutTitle, kTimedOut, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
    } else if (result.outcome != UpdateFetch::Outcome::Done) {
        fail(failureText(result, Fetched::VersionFile, m_setup.downloadFolder));
    } else if (const std::optional<VersionLine> line = VersionFile::parse(m_versionBytes); !line) {
        fail(kNotCompleted);
    } else {
        m_infoValues[0]->setText(line->version);
        m_infoValues[1]->setText(VersionFile::dateText(line->date));
        m_infoValues[2]->setText(VersionFile::shownSize(line->size));
        const bool newer = VersionFile::isNewer(line->version, ProductInfo::version());
        m_downloadButton->setEnabled(newer);
        if (newer)
            m_messageBox->setPlainText(QStringLiteral("单击开始升级按钮下载升级文件，请耐心等待……"));
        else
            m_messageBoxes.show(this, kUpdateTitle,
                                QStringLiteral("你的《音韵星》已经是最新版本！请过一段时间后再试！"),
                                MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    }
    emit checkFinished();
}

void UpdateDialog::downloadUpdate()
{
    if (isBusy())
        return;
    m_status->setText(QStringLiteral("正在登录网络……"));
    m_status->show();
    // The old package stays until a good new one replaces it.
    auto download = std::make_unique<QTemporaryFile>(
        QDir(m_setup.downloadFolder).filePath(UpdatePackage::kFileName + QStringLiteral(".XXXXXX.part")));
    if (!QDir().mkpath(m_setup.downloadFolder) || !download->open()) {
        UpdateFetch::Result cannotWrite;
        cannotWrite.outcome = UpdateFetch::Outcome::WriteFailed;
        m_status->hide();
        fail(failureText(cannotWrite, Fetched::Package, m_setup.downloadFolder));
        emit downloadFinished();
        return;
    }
    m_download = std::move(download);
    m_marqueeTimer->start();
    m_marqueeFrame->show();
    m_status->setText(kDownloading);
    m_downloadButton->setEnabled(false);
    m_checkButton->setEnabled(false);
    m_fetch->start(UpdateServer(m_setup.server).packageUrl(), *m_download,
                   {UpdatePackage::kMaxBytes, m_setup.idleTimeout});
}

void UpdateDialog::packageFetched(const UpdateFetch::Result &result)
{
    if (result.outcome == UpdateFetch::Outcome::Done && result.bytes > 0 && m_download->flush()) {
        // Inflating every entry of a large package takes a while: off the user
        // interface's thread, with the marquee still running.
        m_stopCheck = std::make_shared<std::atomic_bool>(false);
        auto kept = std::make_shared<UpdatePackage::Kept>();
        m_checkThread =
            QThread::create([downloaded = m_download->fileName(), target = packagePath(), stop = m_stopCheck, kept] {
                *kept = UpdatePackage::keep(downloaded, target, stop.get());
            });
        connect(m_checkThread, &QThread::finished, this, [this, kept] {
            m_checkThread->deleteLater();
            m_checkThread = nullptr;
            packageChecked(*kept);
        });
        m_checkThread->start();
        return;
    }

    endDownloadShow();
    if (result.outcome == UpdateFetch::Outcome::TimedOut)
        m_messageBoxes.show(this, kTimedOutTitle, kTimedOut, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
    else if (result.outcome == UpdateFetch::Outcome::Done)
        fail(kNotCompleted); // an empty package
    else
        fail(failureText(result, Fetched::Package, m_setup.downloadFolder));
    emit downloadFinished();
}

void UpdateDialog::packageChecked(const UpdatePackage::Kept &kept)
{
    endDownloadShow();
    if (kept.saved) {
        const QFileInfo program(m_setup.programFile);
        m_messageBoxes.show(this, QStringLiteral("下载升级包"),
                            QStringLiteral("升级版本下载完成，请将%1下的%2解压并覆盖掉%3下的“%4”文件即可！")
                                .arg(QDir::toNativeSeparators(m_setup.downloadFolder), UpdatePackage::kFileName,
                                     QDir::toNativeSeparators(program.absolutePath()), program.fileName()),
                            MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
        emit downloadFinished();
        accept();
        return;
    }
    if (!kept.check.isGood())
        fail(
            QStringLiteral("下载的升级文件不是完好的 zip 文件（%1），已经删除。").arg(verdictText(kept.check.verdict)));
    else
        fail(QStringLiteral("无法把升级文件保存为%1：%2").arg(QDir::toNativeSeparators(packagePath()), kept.saveError));
    emit downloadFinished();
}

void UpdateDialog::endDownloadShow()
{
    m_download.reset(); // removes the temporary file
    m_marqueeTimer->stop();
    m_status->hide();
    m_marqueeFrame->hide();
    m_checkButton->setEnabled(true);
}

void UpdateDialog::fail(const QString &text)
{
    m_messageBoxes.show(this, kUpdateTitle, text, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
}

void UpdateDialog::done(int result)
{
    stopWork();
    QDialog::done(result);
}

void UpdateDialog::stopWork()
{
    m_fetch->cancel();
    if (m_checkThread) {
        m_checkThread->disconnect(this);
        m_stopCheck->store(true);
        m_checkThread->wait();
        delete m_checkThread;
        m_checkThread = nullptr;
    }
    m_versionSink.reset();
    m_download.reset();
    m_marqueeTimer->stop();
    m_status->hide();
    m_marqueeFrame->hide();
}

UpdateDialog::Reachability UpdateDialog::reachability() const
{
    return m_setup.reachability ? m_setup.reachability() : systemReachability();
}
