#pragma once

#include <array>

#include <QRandomGenerator>
#include <QWidget>

#include "core/study/TestSession.h"
#include "gui/shell/ShellPage.h"

class IniFile;
class MessageBoxes;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class StudyItems;
class TestGrid;
class ToneDigitRule;
class UserStatisticsStore;

// The test page (the content of Frame9): 20 characters at a time from the common set, the
// combined sets, the secondary set or an imported text, in order or at random; the user
// types their pinyin with tone digits; 下一组题 grades and draws the next group, 结束测试
// grades with readings and marks and adds the test to the overall figures; one ordered
// test can be saved in option.ini. The rules are TestSession's; the page forwards its
// controls' events and shows what comes back, setting its buttons from each outcome with
// their signals blocked.
//
// The program puts the page into Frame9, lets 导入 fill the hidden Text7 while the page
// shows, calls showPage() each time the page is shown, runs the import dialog on
// importTextRequested() and the input help on inputHelpRequested().
class TestPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestPage)

public:
    struct Services
    {
        MessageBoxes &messageBoxes;
        IniFile &settings; // option.ini, section [测试进度]
        UserStatisticsStore &statistics; // the overall figures, per user
    };

    // items, toneRule and the stores must outlive the page; the generator is seeded once.
    TestPage(const StudyItems &items, const ToneDigitRule &toneRule, QRandomGenerator generator, Services services,
             QWidget *parent = nullptr);
    ~TestPage() override;

    // Text7, the imported test text (hidden).
    QTextEdit &importedTextBox() const { return *m_importedTextBox; }
    const TestSession &session() const { return m_session; }

    // The page is shown: the overall figures from the store.
    void showPage();

    // The page as the window shows it: 拼音测试, 导入 fills Text7, the banner beside it,
    // showPage() each time it is shown.
    ShellPage shellPage();

signals:
    // 导入文本 was clicked: the import dialog fills Text7 before the click goes on.
    void importTextRequested();
    // 输入帮助: the pinyin input help, modal.
    void inputHelpRequested();

private:
    void buildControls();
    void connectControls();

    void sourceClicked(int id);
    void orderClicked(int id);
    void startClicked();
    void nextGroupClicked();
    void endClicked();
    void saveClicked();
    void openClicked();
    void deleteClicked();

    // Text7's text into the session, when it changed since the last time.
    void takeImportedText();
    enum class Focus { FirstAnswer, Unchanged };
    void showDrawn(const TestDrawOutcome &outcome, Focus focus);
    void showRunning(bool running);
    void showFigures(const ThisTestFigures &figures);
    void showOverall(const OverallFigures &overall);
    bool showMessage(const StudyMessage &message);
    void showImportedInfo();
    void showLastGroup(const QString &result);

    TestSession m_session;
    MessageBoxes &m_messageBoxes;
    IniFile &m_settings;
    UserStatisticsStore &m_statistics;
    bool m_importedTextChanged = false; // Text7 changed since the session last took it

    TestGrid *m_grid = nullptr; // Frame11 with the TestGrid and Picture1
    QTextEdit *m_importedTextBox = nullptr; // Text7
    QButtonGroup *m_sourceGroup = nullptr;
    std::array<QRadioButton *, 4> m_sourceButtons {}; // Option4(0 … 3): 2500常用字, 综合, 1000次常用字, 导入文本
    QButtonGroup *m_orderGroup = nullptr;
    std::array<QRadioButton *, 2> m_orderButtons {}; // Option8(0, 1): 顺序出题, 随机出题
    QPushButton *m_startButton = nullptr; // Command23 开始测试
    QPushButton *m_endButton = nullptr; // Command24 结束测试
    QPushButton *m_nextGroupButton = nullptr; // Command10 下一组题
    QPushButton *m_helpButton = nullptr; // Command11 输入帮助
    QLabel *m_thisCount = nullptr; // SkinLabel8(0)
    QLabel *m_thisRate = nullptr; // SkinLabel8(1)
    QLabel *m_overallCount = nullptr; // SkinLabel8(2)
    QLabel *m_overallRate = nullptr; // SkinLabel8(3)
    // What the readings over the answers mean, under the figures after 结束测试, and the
    // reason in its tool tip.
    static constexpr QStringView kGradingNote = u"上方的读音都算对。";
    static constexpr QStringView kGradingReason =
        u"单独出现的字，它的每个标准读音都对；导入文本中的字，以它在文中的读音为准。";
    // Under the figures: the first line of the result of the group 下一组题 graded, or the
    // grading note; 详情 shows the whole result (the wrong answers with the right readings).
    QLabel *m_lastGroup = nullptr;
    QPushButton *m_lastGroupDetails = nullptr; // 详情
    QString m_lastGroupResult;
    QLabel *m_importedInfo = nullptr; // under the sources: what Text7 holds
    QPushButton *m_openButton = nullptr; // Command25 打开进度
    QPushButton *m_saveButton = nullptr; // Command26 保存进度
    QPushButton *m_deleteButton = nullptr; // Command27 删除进度
};
