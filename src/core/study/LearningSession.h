#pragma once

#include <optional>

#include <QRandomGenerator>
#include <QString>
#include <QStringView>

#include "core/study/ItemShuffle.h"
#include "core/study/StudyMessage.h"

class LearnProgressStore;
class StudyItems;

// The scope buttons Option6(0 … 2); the index is what [学习进度] 项目 stores.
enum class LearnScope { Common = 0, Secondary = 1, Custom = 2 };
// Option7: 按顺序显示, 随机显示.
enum class LearnDirection { Ordered, Random };
// Option9: 手动, 自动 (Timer1 runs only in Automatic).
enum class LearnMode { Manual, Automatic };
// Who asks for a step: 下一个 (Command20) or a tick of Timer1.
enum class StepTrigger { Button, Timer };

// What a click on a scope, direction or mode button, or an edit of text5, asks of the page.
struct LearnControlOutcome
{
    LearnMode mode = LearnMode::Manual; // select it; Manual: Timer1 off, Combo1 hidden
    std::optional<StudyMessage> message; // show it first
    bool focusCustomText = false; // give text5 the focus
    bool scopeChanged = false; // customTextChanged selected 自定义: check Option6(2)
};

// One step of the learning page.
struct LearningStep
{
    enum class Result {
        Shown, // a character to show
        EndOfSource, // ask message (OK/Cancel); OK: call restartFromBeginning()
        EmptyText, // 自定义 with an empty box: message, focus to text5
        NoItems // nothing to show in the source: message
    };
    Result result = Result::Shown;
    QString character; // Label4
    QString reading; // Label9 (also while Check3 hides it); read the character aloud if Check4
    qint64 selectionStart = -1; // ordered 自定义: select this one character of text5
    std::optional<StudyMessage> message;
    bool focusCustomText = false;
    LearnMode mode = LearnMode::Manual; // a failed timer step selects 手动
};

// What 打开进度 restores.
struct LearnOpenOutcome
{
    bool opened = false;
    std::optional<StudyMessage> message; // a failure's message; nothing when opened
    QString character; // Label4; empty: leave it as it is (a damaged record)
    QString reading; // Label9 with the character (not read aloud); nothing saved: "拼 ", "pīn"
    LearnScope scope = LearnScope::Common; // check this Option6 button and 按顺序显示
    QString customText; // scope Custom: put into text5 first, then check the scope button
    qint64 selectionStart = -1; // scope Custom: select this one character of text5
};

// The learning page's state and rules, without widgets. The page forwards its events and
// shows what comes back; it updates its own buttons from the outcome without running their
// click handlers again (a QSignalBlocker), and reads the character aloud itself.
//
//   Option6 click          chooseScope(scope)            -> LearnControlOutcome
//   Option7 click          chooseDirection(direction)
//   Option9 click          chooseMode(mode)              -> LearnControlOutcome
//   text5 change           customTextChanged(text)       -> LearnControlOutcome
//   Command20 click        step(StepTrigger::Button)     -> LearningStep
//   Timer1 tick            step(StepTrigger::Timer)      -> LearningStep
//   end question, OK       restartFromBeginning()
//   Command21/17/22        saveProgress / openProgress / deleteProgress
//   leaving the page       leavePage()                   (手动, Timer1 off)
//
// Readings: a character shown alone (the sets, a random step) by its citation reading
// (StudyItems::reading: 地 dì); one selected in the custom text by an ordered step as the
// conversion reads it there (in 银行 the 行 is hánɡ, in 慢慢地 the 地 is de).
//
// Worked example, the common set in order by button: steps show 一 乙 二 十 丁 …; the
// 2500th shows 罐; the next asks "已到结尾处！继续从开始处学习吗？" (the closing space and tab
// are no items); after OK the next step shows 一. With the timer the step after 罐 shows
// 一 without a question. In random order every step draws from a shuffle of the source's
// different items: all 2500 come once before any comes again.
class LearningSession final
{
public:
    // The caption of Label4 before anything is shown ("拼" and a space), and of Label9.
    static constexpr QStringView kStartCharacter = u"拼 ";
    static constexpr QStringView kStartReading = u"pīn";

    // items must outlive the session. The generator is seeded once by the caller
    // (QRandomGenerator::securelySeeded() in the program, a fixed seed in tests).
    LearningSession(const StudyItems &items, QRandomGenerator generator);

    LearnScope scope() const { return m_scope; }
    LearnDirection direction() const { return m_direction; }
    LearnMode mode() const { return m_mode; }
    // The 1-based position in the source of the character last shown in order; 0 before
    // the first. 64-bit: a custom text may be longer than 32767 characters.
    qint64 learnPos() const { return m_learnPos; }
    const QString &customText() const { return m_customText; }
    // The text the steps run through: a study set or the custom text.
    QStringView sourceText() const;

    // LearnPos goes back to 0. 自定义 during 自动 with an empty box stops the timer with
    // "请输入汉字或导入文本！"; 自定义 always wants the focus in text5.
    LearnControlOutcome chooseScope(LearnScope scope);
    // LearnPos goes back to 0: 随机显示 and back to 按顺序显示 starts again at the first.
    void chooseDirection(LearnDirection direction);
    // 自动 with 自定义 and an empty box stays 手动 with "请输入汉字或导入文本！".
    LearnControlOutcome chooseMode(LearnMode mode);
    // The new text of text5. A text that is not empty selects 自定义 (as its click does)
    // when another scope was selected; an edit while 自定义 is selected keeps LearnPos.
    LearnControlOutcome customTextChanged(const QString &text);
    void leavePage() { m_mode = LearnMode::Manual; }

    LearningStep step(StepTrigger trigger);
    // OK to the end question: the next step starts at the first character.
    void restartFromBeginning();

    // 保存进度: refused in random order, before any ordered step since the last scope or
    // direction click, and for an empty custom text. Saves the character at the ordered
    // position and, for 自定义, the text as stored with 记录 the index of that character in
    // it (not the caret, which the user moves). Returns the messages to show in order:
    // line breaks removed (when so), then saved, or the failure.
    QList<StudyMessage> saveProgress(LearnProgressStore &store) const;
    // 打开进度: checks the whole record before changing anything. The character must be an
    // item of its set, or of the restored text (at 记录, else its nearest occurrence).
    LearnOpenOutcome openProgress(const LearnProgressStore &store);
    // 删除进度: the success message, or the failure.
    StudyMessage deleteProgress(LearnProgressStore &store) const;

private:
    LearningStep orderedStep(StepTrigger trigger);
    LearningStep randomStep(StepTrigger trigger);
    LearningStep shown(QChar ch, StepTrigger trigger);
    LearningStep failed(LearningStep::Result result, const StudyMessage &message, StepTrigger trigger);

    const StudyItems &m_items;
    QRandomGenerator m_generator;
    LearnScope m_scope = LearnScope::Common;
    LearnDirection m_direction = LearnDirection::Ordered;
    LearnMode m_mode = LearnMode::Manual;
    QString m_customText;
    qint64 m_learnPos = 0;
    // The position of the character the last ordered step showed, 0 when none has since
    // the last scope or direction click: what a save records. It stays on the last
    // character when the end question is cancelled (LearnPos is then past the end).
    qint64 m_shownPos = 0;

    ItemShuffle m_shuffle;
    bool m_shuffleValid = false; // false: rebuild from the source at the next random step
    LearnScope m_shuffleScope = LearnScope::Common;
};
