#pragma once

#include <optional>

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringView>

#include "core/study/ItemShuffle.h"
#include "core/study/StudyMessage.h"
#include "core/study/TestGrading.h"
#include "core/study/TestGroup.h"
#include "core/study/TestScore.h"

class StudyItems;
class TestProgressStore;
class UserStatisticsStore;

// What 开始测试, 下一组题 and 打开进度 bring.
struct TestDrawOutcome
{
    bool drawn = false; // false: show the messages, change nothing else
    QList<StudyMessage> messages; // in order
    // When drawn: Label5 = the characters, Text6 emptied, Label7 and Label11 emptied and
    // hidden, Picture1 hidden, 开始测试 off, 结束测试 and 下一组题 on.
    TestGroup group;
    ThisTestFigures figures; // SkinLabel8(0), (1)
    // 打开进度 selects the saved source and 顺序出题 (its buttons, without their effects).
    TestSource source = TestSource::Common;
    TestOrder order = TestOrder::Ordered;
    // 下一组题: the group it graded and how, for the page's view of the last group's result.
    std::optional<TestGroup> gradedGroup;
    GroupGrade gradedGrade;
};

// What 结束测试 brings: the readings (Label7), marks (Label11: "√" right, "×" wrong, nothing
// for a slot not graded) and the answers as written back into Text6, the figures of this
// test, and the overall figures as now stored.
struct TestEndOutcome
{
    GroupGrade grade;
    ThisTestFigures figures;
    OverallFigures overall; // SkinLabel8(2), (3)
    bool storeWritten = false; // not reported to the user
};

// The test page's state and rules, without widgets.
//
//   Option4 click             chooseSource(source)   (导入文本: run the import dialog first;
//                                                     Command26 enabled = canSaveProgress())
//   Option8 click             chooseOrder(order)
//   Text7 loaded              setImportedText(text)
//   Command23 开始测试         start()                 -> TestDrawOutcome
//   Command10 下一组题         ask emptyAnswersAtNextGroup when hasEmptyAnswer(answers),
//                             then nextGroup(answers) -> TestDrawOutcome
//   Command24 结束测试         ask emptyAnswersAtEnd when hasEmptyAnswer(answers),
//                             then end(answers, store) -> TestEndOutcome
//   page shown                loadOverall(store)      -> OverallFigures
//   Command26/25/27           saveProgress / openProgress / deleteProgress
//
// Drawing. Every slot takes an item (StudyItems), so every slot can be graded.
// - Ordered groups follow each other without sharing a character: 1-20, 21-40, …; at the
//   end of the source the order goes on from its first character, and the last is
//   offered too. 2500常用字: 一 … 三, then 于 … 乞; 综合 goes from 罐 to 匕; the text
//   中国。人民 (with or without a closing line break) gives 中 国 人 民 中 国 人 民 ….
// - Random groups come from a shuffle of the source's different items, started afresh
//   with each test: 20 different characters while the source has 20, and none comes back
//   within the test before the source is used up. They leave the ordered position alone.
// - A draw fills all 20 slots or none: a source without items (an ASCII text) gives the
//   draw-failure message, an empty imported text its own; 下一组题 then neither grades
//   nor clears the group on the grid.
class TestSession final
{
public:
    // items must outlive the session; the generator is seeded once by the caller.
    TestSession(const StudyItems &items, QRandomGenerator generator);

    TestSource source() const { return m_source; }
    TestOrder order() const { return m_order; }
    // TestPos: the 1-based position of the character the next ordered draw looks at first.
    qint64 testPos() const { return m_testPos; }
    bool isRunning() const { return m_running; }
    // The group on the grid: kept after 结束测试 until the next draw.
    const std::optional<TestGroup> &group() const { return m_group; }
    const ThisTestFigures &figures() const { return m_figures; }
    QStringView sourceText(TestSource source) const;

    // TestPos back to 1.
    void chooseSource(TestSource source);
    void chooseOrder(TestOrder order) { m_order = order; }
    // A new import restarts the order at the text's first character.
    void setImportedText(const QString &text);
    // 保存进度 (Command26) is enabled for the built-in sources.
    bool canSaveProgress() const { return m_source != TestSource::Imported; }

    TestDrawOutcome start();
    TestDrawOutcome nextGroup(const TestAnswers &answers);
    // Grades with marks, rereads the store (another copy of the program may have ended a
    // test meanwhile) and writes both figures in one write.
    TestEndOutcome end(const TestAnswers &answers, UserStatisticsStore &store);
    static OverallFigures loadOverall(const UserStatisticsStore &store);

    // Refused with no group on the grid, for a group drawn at random, and for one drawn
    // from the imported text; records the group's source and last character.
    StudyMessage saveProgress(TestProgressStore &store) const;
    // Checks 项目 and that 进度 is an item of that source; then the ordered draw from the
    // character after it: the group 下一组题 would have drawn. The test runs, figures afresh.
    TestDrawOutcome openProgress(const TestProgressStore &store);
    StudyMessage deleteProgress(TestProgressStore &store) const;

private:
    enum class DrawFailure { None, NoText, NoItems };
    struct Draw
    {
        TestGroup group;
        qint64 nextPos = 1;
        ItemShuffle shuffle;
    };
    // Draws without changing anything; commit() takes the result.
    std::optional<Draw> draw(TestSource source, TestOrder order, qint64 testPos, bool newTest, DrawFailure *failure);
    void commit(Draw &&drawn);

    const StudyItems &m_items;
    QRandomGenerator m_generator;
    TestSource m_source = TestSource::Common;
    TestOrder m_order = TestOrder::Ordered;
    QString m_importedText;
    qint64 m_testPos = 1;
    bool m_running = false;
    std::optional<TestGroup> m_group;
    ThisTestFigures m_figures;

    ItemShuffle m_shuffle;
    bool m_shuffleValid = false;
    TestSource m_shuffleSource = TestSource::Common;
};
