#pragma once

#include <array>

#include <QDialog>

#include "gui/shell/ShellServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QVBoxLayout;
class Skin;
#include "core/conversion/ConversionModes.h"

// The options dialog koluoption ("设置"): six pages over every setting of option.ini.
// It loads its controls from the file when it is constructed (also when it is only
// loaded to read the speech speed and volume, unseen), writes them all back with 应用
// or 确定, and applies a skin the moment one is clicked in the skin list: all but the
// first selection after loading, which is the dialog's own selection of the configured
// skin (or, when that file is missing, the user's first click).
//
// 测试 and 帮助 of the speech page only emit speechTestRequested and
// speechHelpRequested; whoever speaks reads sampleText, speechSpeed and speechVolume.
// The frame 我的读音 shows how many readings of their own the user keeps
// (setUserReadingsCount); its 编辑… only emits userReadingsEditRequested.
class OptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsDialog)

public:
    // The page indices of Option1 and Frame1, in the order of the page buttons from the
    // left: 拼音朗读 0, 拼音输出 1, 多音字与轻声 2, 界面皮肤 4, 其它 3, 拼音样式 5.
    enum Page { SpeechPage = 0, OutputPage = 1, RecognitionPage = 2, OtherPage = 3, SkinPage = 4, StylePage = 5 };
    static constexpr int kPages = 6;

    // mainWindow is the dialog's parent and receives a clicked skin with the dialog.
    OptionsDialog(const ShellServices &services, Skin &skin, ConversionSettings &modes, QWidget *mainWindow);

    // Speech speed 1 … 10 (HScroll1) and volume 1 … 100 (HScroll2).
    int speechSpeed() const;
    int speechVolume() const;
    QString sampleText() const;

    // 我的读音: "共 N 条".
    void setUserReadingsCount(qsizetype count);

    int currentPage() const { return m_currentPage; }
    bool skinClicksArmed() const { return m_skinClicksArmed; }

public slots:
    // Hides the pages and shows the one of that index.
    void showPage(int page);
    // 应用: sets the two recognition modes and the pinyin style in memory and writes every
    // setting.
    void applySettings();

signals:
    void speechTestRequested();
    void speechHelpRequested();
    void userReadingsEditRequested();
    // 应用 or 确定 changed how the syllables are written (the style or the tone sandhi).
    void pinyinStyleChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPageButtons();
    QWidget *buildSpeechPage();
    QWidget *buildOutputPage();
    QWidget *buildRecognitionPage();
    QWidget *buildUserReadingsFrame(QWidget *parent);
    QWidget *buildOtherPage();
    QWidget *buildSkinPage();
    QWidget *buildStylePage();
    // The style and sandhi the page's controls show.
    ConversionSettings chosenStyle() const;
    void showStylePreview();
    void buildButtons();

    void loadSettings();
    void checkSpacingDigits(const QString &text);
    void skinSelectionChanged();

    ShellServices m_services;
    Skin &m_skin;
    ConversionSettings &m_modes;
    QWidget *m_mainWindow;
    std::array<QWidget *, kPages> m_pages {}; // Frame1_0 … Frame1_5, by Page
    std::array<QToolButton *, kPages> m_pageButtons {}; // Option1_0 … Option1_5, by Page
    int m_currentPage = SpeechPage;
    bool m_skinClicksArmed = false;

    QScrollBar *m_speedBar = nullptr; // HScroll1
    QScrollBar *m_volumeBar = nullptr; // HScroll2
    QLineEdit *m_sampleText = nullptr; // Text1
    QComboBox *m_characterFont = nullptr; // Combo1
    QComboBox *m_pinyinFont = nullptr; // Combo2
    QComboBox *m_characterSize = nullptr; // Combo3
    QComboBox *m_pinyinSize = nullptr; // Combo4
    QComboBox *m_spacing = nullptr; // Combo5
    QRadioButton *m_pinyinAbove = nullptr; // Option2_0 上拼下字
    QRadioButton *m_pinyinBelow = nullptr; // Option2_1 上字下拼
    std::array<QRadioButton *, 3> m_polyphoneModes {}; // Option4_0 … Option4_2, by PolyphoneMode
    std::array<QRadioButton *, 2> m_neutralToneModes {}; // Option7_0, Option7_1, by NeutralToneMode
    QCheckBox *m_noSplash = nullptr; // Check1
    QRadioButton *m_digitAfterVowel = nullptr; // Option3_0 第一种
    QRadioButton *m_digitAfterSyllable = nullptr; // Option3_1 第二种
    QRadioButton *m_showPopup = nullptr; // Option5 显示
    QRadioButton *m_hidePopup = nullptr; // Option6 不显示
    QListWidget *m_skinList = nullptr; // File1
    QLabel *m_userReadingsCount = nullptr; // UserReadingsCount, in the frame 我的读音
    // 拼音样式: the tone styles by ToneStyles' order, the ASCII g, ü as v, 一 and 不 as spoken,
    // and an example in the chosen style. The page's lower part is left for further frames.
    std::array<QRadioButton *, 4> m_toneStyles {}; // Option8_0 … Option8_3
    QCheckBox *m_asciiG = nullptr; // Check8_0
    QCheckBox *m_letterV = nullptr; // Check8_1
    QCheckBox *m_sandhi = nullptr; // Check8_2
    QLabel *m_stylePreview = nullptr; // Label8
    QVBoxLayout *m_stylePageColumn = nullptr; // the page's frames, top to bottom
    QLineEdit *m_configuredSkin = nullptr; // Text2
};
