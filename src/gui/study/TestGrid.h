#pragma once

#include <array>

#include <QGroupBox>

#include "core/study/TestGrading.h"
#include "core/study/TestGroup.h"

class QLabel;
class QLineEdit;
class ToneDigitEntry;
class ToneDigitRule;

// The frame 测试题目 (Frame11) with the TestGrid: 20 slots in 4 rows of 5, slot i in row
// i / 5 and column i % 5. Each slot holds, top to bottom, the right reading (Label7(i),
// shown after 结束测试), the answer box (Text6(i), tone digits turn into marks as they are
// typed, Enter goes on to the next box and from the 20th to the first, or, with every box
// answered, asks for the next group; Ctrl+Enter asks to end the test) with its mark
// (Label11(i), "√" or "×") beside it, and the character tested (Label5(i)). The picture
// Picture1 lies over the middle until a test is started or opened.
class TestGrid final : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestGrid)

public:
    struct Slot
    {
        QLabel *reading = nullptr; // Label7(i)
        QLineEdit *answer = nullptr; // Text6(i)
        QLabel *mark = nullptr; // Label11(i)
        QLabel *character = nullptr; // Label5(i)
    };

    // The rule must outlive the grid; it may be filled in later.
    explicit TestGrid(const ToneDigitRule &toneRule, QWidget *parent = nullptr);

    QLabel &picture() const { return *m_picture; }
    TestAnswers answers() const;

    // A new group: its characters, the answer boxes emptied, readings and marks emptied
    // and hidden.
    void showGroup(const TestGroup &group);
    // 结束测试: each slot's reading and mark shown, the answer as graded written back.
    void showGrades(const GroupGrade &grade);
    void focusFirstAnswer();

signals:
    // Enter in the 20th box with every box answered: 下一组题.
    void groupAnswered();
    // Ctrl+Enter in an answer box: 结束测试.
    void endRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePicture();
    void enterPressed(int slot, Qt::KeyboardModifiers modifiers);

    std::array<Slot, kTestGroupSize> m_slots {};
    QLabel *m_picture = nullptr; // Picture1
    ToneDigitEntry *m_toneDigits = nullptr;
};
