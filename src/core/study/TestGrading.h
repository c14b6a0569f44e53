#pragma once

#include <array>

#include <QChar>
#include <QString>
#include <QStringView>

#include "core/study/TestGroup.h"

class StudyItems;

// One graded slot.
struct SlotGrade
{
    bool graded = false; // the character has a reading; every drawn item has
    bool right = false; // "√" or "×" when marks are shown
    QString reading; // Label7: the table's reading
    QString answer; // the answer as it is written back into Text6 (script g)
};

// A graded group and its counts.
struct GroupGrade
{
    std::array<SlotGrade, kTestGroupSize> grades;
    qint64 graded = 0;
    qint64 right = 0;
};

// Grading of the test page. An answer is right when, with every "g" turned into the
// table's "ɡ" (U+0261), it equals the CharReadingTable's one reading of the character,
// both sides compared in NFC: exact otherwise, case and blanks included.
//   中: "zhōng" right (g -> ɡ), "zho\u0304nɡ" right (decomposed ō), "zhōng " wrong,
//   "ZHŌNG" wrong; 行: "xínɡ" right, "hánɡ" wrong (only the table's reading counts);
//   吗: "ma" right; 绿: "lǜ" right; "" wrong.
class TestGrading final
{
public:
    static SlotGrade gradeSlot(const StudyItems &items, QChar character, QStringView answer);
    static GroupGrade gradeGroup(const StudyItems &items, const TestGroup &group, const TestAnswers &answers);
    // An answer box is empty: 下一组题 and 结束测试 ask first.
    static bool hasEmptyAnswer(const TestAnswers &answers);
};
