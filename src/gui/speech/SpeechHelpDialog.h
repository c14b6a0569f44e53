#pragma once

#include <functional>

#include <QDesktopServices>
#include <QDialog>
#include <QStringView>
#include <QUrl>

class QPushButton;

// Form6, "汉字朗读说明": what to do when nothing is heard. Opened modally by 帮 on the
// main window's tool panel and by 帮助 in the options dialog; created for each showing.
//
// The advice is for Debian: the packages that bring the engine and the Mandarin voice,
// and commands that check the sound and the voice. The three download buttons still
// open the files of the Windows edition on the product's web site, and their labels
// say so.
class SpeechHelpDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechHelpDialog)

public:
    // Hands an address to the desktop's web browser; tests record it instead.
    using OpenUrl = std::function<void(const QUrl &)>;

    // skinStyleSheet: the main window's current skin, applied to the dialog as it is
    // created (nothing when empty).
    explicit SpeechHelpDialog(OpenUrl openUrl = QDesktopServices::openUrl, const QString &skinStyleSheet = {},
                              QWidget *parent = nullptr);

    // A path on the product's web site: "/kolu/instmsia.exe" ->
    // "https://www.yinyunxing.example/kolu/instmsia.exe".
    static QUrl siteAddress(QStringView path);

private:
    QPushButton *addOpeningButton(const QString &objectName, const QString &caption, const QUrl &address);

    OpenUrl m_openUrl;
};
