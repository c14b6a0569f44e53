#pragma once

#include <QDialog>

#include "gui/shell/ShellServices.h"

class Skin;
struct ConversionSettings;

// The options dialog koluoption ("设置"): five pages over every setting of option.ini.
// It loads its controls from the file when it is constructed (also when it is only
// loaded to read the speech speed and volume, unseen), writes them all back with 应用
// or 确定, and applies a skin the moment one is clicked in the skin list: all but the
// first selection after loading, which is the dialog's own selection of the configured
// skin (or, when that file is missing, the user's first click).
//
// 测试 and 帮助 of the speech page only emit speechTestRequested and
// speechHelpRequested; whoever speaks reads sampleText, speechSpeed and speechVolume.
class OptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsDialog)

public:
    // The page indices of Option1 and Frame1, in the order of the page buttons from the
    // left: 拼音朗读 0, 拼音输出 1, 多音字与轻声 2, 界面皮肤 4, 其它 3.
    enum Page { SpeechPage = 0, OutputPage = 1, RecognitionPage = 2, OtherPage = 3, SkinPage = 4 };

    // mainWindow is the dialog's parent and receives a clicked skin with the dialog.
    OptionsDialog(const ShellServices &services, Skin &skin, ConversionSettings &modes, QWidget *mainWindow);

    // Speech speed 1 … 10 (HScroll1) and volume 1 … 100 (HScroll2).
    int speechSpeed() const;
    int speechVolume() const;
    QString sampleText() const;

    int currentPage() const { return m_currentPage; }
    bool skinClicksArmed() const { return m_skinClicksArmed; }

public slots:
    // Hides the five pages and shows the one of that index.
    void showPage(int page);
    // 应用: sets the two recognition modes in memory and writes every setting.
    void applySettings();

signals:
    void speechTestRequested();
    void speechHelpRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPageButtons();
    QWidget *buildSpeechPage();
    QWidget *buildOutputPage();
    QWidget *buildRecognitionPage();
    QWidget *buildOtherPage();
    QWidget *buildSkinPage();
    void buildButtons();

    void loadSettings();
    void checkSpacingDigits(const QString &text);
    void skinSelectionChanged();

    template <typename T> T *child(const char *name) const;
    bool isChecked(const char *name) const;
    void check(const char *name);

    ShellServices m_services;
    Skin &m_skin;
    ConversionSettings &m_modes;
    QWidget *m_mainWindow;
    QList<QWidget *> m_pages;
    int m_currentPage = SpeechPage;
    bool m_skinClicksArmed = false;
};
