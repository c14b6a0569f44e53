#pragma once

#include <array>

#include <QRandomGenerator>
#include <QWidget>

#include "core/study/LearningSession.h"
#include "gui/shell/ShellPage.h"

class ClickableLabel;
class IniFile;
class MessageBoxes;
class Speaker;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;
class StudyItems;

// The learning page (the content of Frame4): one character at a time in a big label with
// its pinyin, by 下一个 or on the timer, from the common set, the secondary set or the
// user's own text, in order or at random; read aloud; the saved position in option.ini.
// The rules are LearningSession's; the page forwards its controls' events and shows what
// comes back, setting its buttons from each outcome with their signals blocked.
//
// The program puts the page into Frame4, lets 导入 fill text5 while the page shows,
// attaches the edit menu to text5, and calls leavePage() when another page is shown.
class LearningPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LearningPage)

public:
    struct Services
    {
        MessageBoxes &messageBoxes;
        IniFile &settings; // option.ini, section [学习进度]
        Speaker &speaker; // reads the character aloud
    };

    // items must outlive the page; the generator is seeded once (a fixed seed in tests).
    LearningPage(const StudyItems &items, QRandomGenerator generator, Services services, QWidget *parent = nullptr);
    ~LearningPage() override;

    // text5: the user's own text.
    QTextEdit &customTextBox() const { return *m_customTextBox; }
    const LearningSession &session() const { return m_session; }

    // Another page is shown: 手动 is selected and the timer stops; everything else stays.
    void leavePage();

    // The page as the window shows it: 拼音学习, 导入 fills text5, the banner beside it,
    // leavePage() at every switch to another page.
    ShellPage shellPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter steps as 下一个 does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void connectControls();

    void scopeClicked(int id);
    void directionClicked(int id);
    void modeClicked(int id);
    void speedChosen(const QString &name);
    void customTextEdited();
    void step(StepTrigger trigger);
    void speakerClicked();
    void saveClicked();
    void openClicked();
    void deleteClicked();

    // text5's text into the session, when it changed since the last time.
    void takeCustomText();
    void apply(const LearnControlOutcome &outcome);
    void showMode(LearnMode mode);
    void showCharacter(const QString &character, const QString &reading);
    void selectInCustomText(qint64 start);
    bool showMessage(const StudyMessage &message);

    LearningSession m_session;
    MessageBoxes &m_messageBoxes;
    IniFile &m_settings;
    Speaker &m_speaker;
    bool m_customTextChanged = false; // text5 changed since the session last took it
    bool m_stepping = false; // a step is reading aloud or asking; ticks meanwhile are dropped

    QButtonGroup *m_scopeGroup = nullptr;
    std::array<QRadioButton *, 3> m_scopeButtons {}; // Option6(0 … 2): 2500个常用字, 1000个次常用字, 自定义
    QTextEdit *m_customTextBox = nullptr; // text5
    QButtonGroup *m_directionGroup = nullptr;
    std::array<QRadioButton *, 2> m_directionButtons {}; // Option7(0, 1): 按顺序显示, 随机显示
    QButtonGroup *m_modeGroup = nullptr;
    std::array<QRadioButton *, 2> m_modeButtons {}; // Option9(0, 1): 手动, 自动
    QComboBox *m_speedList = nullptr; // Combo1, the SpeedList
    QCheckBox *m_showPinyin = nullptr; // Check3 自动显示拼音
    QCheckBox *m_readAloud = nullptr; // Check4 自动朗读文字
    QFrame *m_characterFrame = nullptr; // Frame6
    QLabel *m_characterLabel = nullptr; // Label4, the character
    QLabel *m_readingLabel = nullptr; // Label9, its pinyin
    QLabel *m_readingCaption = nullptr; // SkinLabel1 拼音：
    QLabel *m_speakerCaption = nullptr; // SkinLabel2 读音：
    ClickableLabel *m_speakerPicture = nullptr; // Picture2
    QPushButton *m_nextButton = nullptr; // Command20 下一个
    QTimer *m_timer = nullptr; // Timer1
    QPushButton *m_openButton = nullptr; // Command17 打开进度
    QPushButton *m_saveButton = nullptr; // Command21 保存进度
    QPushButton *m_deleteButton = nullptr; // Command22 删除进度
};
