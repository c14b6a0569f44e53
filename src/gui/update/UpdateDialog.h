#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include <QDialog>
#include <QNetworkInformation>
#include <QUrl>

#include "core/update/UpdatePackage.h"
#include "gui/update/UpdateFetch.h"

class MessageBoxes;
class QBuffer;
class QFrame;
class QGroupBox;
class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;
class QTemporaryFile;
class QThread;
class QTimer;

// Form5, "音韵星网上升级": asks the update server whether a newer version exists and
// downloads the update package into the user's download folder. It installs nothing:
// the package is a zip the user unpacks over the program by hand.
//
// Both fetches run while the dialog stays live: the marquee steps during the download,
// and 取消 or the close box end a fetch that is running. The version file is read in
// memory. The package is written to a temporary file beside the target and replaces
// "update_system.zip" only when it is a sound zip, so a failed download keeps the old one.
class UpdateDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDialog)

public:
    using Reachability = QNetworkInformation::Reachability;

    struct Setup
    {
        // The update server's base address; the two paths under it are fixed.
        QUrl server;
        // Where the package goes; empty: the user's download folder.
        QString downloadFolder;
        // The program the package replaces, named in the last message; empty: this one.
        QString programFile;
        // A fetch that receives nothing for this long ends with the time-out message.
        std::chrono::milliseconds idleTimeout {15000};
        // Whether the computer is connected; empty: asked of the system.
        std::function<Reachability()> reachability;
    };

    // The setup of the real program: the product's update server, the download folder.
    static Setup defaultSetup();

    UpdateDialog(MessageBoxes &messageBoxes, const Setup &setup, QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // "update_system.zip" in the download folder.
    QString packagePath() const;
    bool isBusy() const;

public slots:
    // 检测最新版本 (CheckLatestVersion).
    void checkLatestVersion();
    // 开始升级 (DownloadUpdate).
    void downloadUpdate();
    // 取消, the close box and Esc: a running fetch or check ends, the dialog closes.
    void done(int result) override;

signals:
    // The check has shown its result or its message; the download has ended one way
    // or the other. For tests and the benchmark.
    void checkFinished();
    void downloadFinished();

private:
    void buildControls();
    void stepMarquee();
    void versionFetched(const UpdateFetch::Result &result);
    void packageFetched(const UpdateFetch::Result &result);
    void packageChecked(const UpdatePackage::Kept &kept);
    void endDownloadShow();
    void fail(const QString &text);
    void stopWork();
    Reachability reachability() const;

    MessageBoxes &m_messageBoxes;
    Setup m_setup;

    QLabel *m_banner = nullptr; // Picture1
    QGroupBox *m_infoFrame = nullptr; // Frame4
    std::array<QLabel *, 3> m_infoValues {}; // Label15(0) version, (1) date, (2) size
    QLabel *m_status = nullptr; // Label8
    QFrame *m_marqueeFrame = nullptr; // Frame9
    std::array<QLabel *, 5> m_marqueeArrows {}; // Label18(5) … Label18(9), at [index - 5]
    QPlainTextEdit *m_messageBox = nullptr; // Text1
    QPushButton *m_checkButton = nullptr; // Command11
    QPushButton *m_downloadButton = nullptr; // Command9
    QPushButton *m_cancelButton = nullptr; // Command10
    QTimer *m_marqueeTimer = nullptr; // Timer2
    int m_marqueePosition = 9;

    QNetworkAccessManager *m_network = nullptr; // Inet1
    UpdateFetch *m_fetch = nullptr;
    QByteArray m_versionBytes;
    std::unique_ptr<QBuffer> m_versionSink;
    std::unique_ptr<QTemporaryFile> m_download;
    QThread *m_checkThread = nullptr;
    std::shared_ptr<std::atomic_bool> m_stopCheck;
};
