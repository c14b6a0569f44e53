#pragma once

#include <array>

#include <QDialog>

#include "gui/update/UpdateWorkflow.h"

class MessageBoxes;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// Form5, "音韵星网上升级": the view over an UpdateWorkflow, which asks the update server
// whether a newer version exists and downloads the signed update package into the
// user's download folder. It installs nothing itself: the zip is unpacked over the
// program by hand; a .deb is handed to the desktop's package installer, or the dialog
// shows the command that installs it.
//
// Both fetches run while the dialog stays live: the marquee steps during the download,
// and 取消 or the close box end a fetch that is running without waiting for anything.
class UpdateDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDialog)

public:
    using Reachability = UpdateWorkflow::Reachability;
    using Setup = UpdateWorkflow::Setup;

    // The setup of the real program: the update server, the built-in keys, the download
    // folder.
    static Setup defaultSetup(const IniFile &settings) { return UpdateWorkflow::defaultSetup(settings); }

    UpdateDialog(MessageBoxes &messageBoxes, const Setup &setup, QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // "update_system.zip" (or ".deb") in the download folder.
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
    void showChecked(const UpdateWorkflow::Result &result);
    void showDownloaded(const UpdateWorkflow::Result &result);
    void endDownloadShow();
    QString keptText(const UpdateWorkflow::Result &result) const;
    void fail(const QString &text);
    void showTimedOut();

    MessageBoxes &m_messageBoxes;
    UpdateWorkflow *m_workflow = nullptr; // Inet1 and the work around it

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
};
