#pragma once

#include <array>

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/study/TestGroup.h"

class StudyItems;

// One graded slot.
struct SlotGrade
{
    bool graded = false; // the character has a reading; every drawn item has
    bool right = false; // "√" or "×" when marks are shown
    QStringList readings; // the readings that count as right, the taught one first
    QString reading; // Label7: those readings, "/" between them ("xínɡ/hánɡ")
    QString answer; // the answer as it is written back into Text6 (trimmed, script g)
};

// A graded group and its counts.
struct GroupGrade
{
    std::array<SlotGrade, kTestGroupSize> grades;
    qint64 graded = 0;
    qint64 right = 0;
};

// Grading of the test page. The answer is trimmed of blanks at both ends and every "g"
// turned into the tables' "ɡ" (U+0261); it is right when it equals one of the right
// readings, both sides compared in NFC, case included. A character drawn from the study
// sets is shown without context, so each of its standard readings is right
// (StudyItems::standardReadings); one drawn from the imported text has the one reading
// the conversion gives it there (readingInText, when not empty).
//   中: "zhōng" right (g -> ɡ), "zho\u0304nɡ" right (decomposed ō), " zhōng " right,
//   "ZHŌNG" wrong; 行 from a set: "xínɡ" and "hánɡ" right; 行 in the text 银行: "hánɡ"
//   right, "xínɡ" wrong; 地: "dì" and "de" right; 吗: "ma" right; 绿: "lǜ" right; "" wrong.
class TestGrading final
{
public:
    static SlotGrade gradeSlot(const StudyItems &items, QChar character, QStringView answer,
                               const QString &readingInText = {});
    static GroupGrade gradeGroup(const StudyItems &items, const TestGroup &group, const TestAnswers &answers);
    // The result of a group graded by 下一组题: a first line for the page to show until the
    // next group is graded, then a line for each wrong answer, with the right readings:
    //   "上一组：对 18 个，共 20 个。\n地  dì/de（答：dí）\n行  xínɡ/hánɡ（答：未答）"
    //   "上一组：20 个全对。"
    static QString summary(const TestGroup &group, const GroupGrade &grade);
    // An answer box is empty: 下一组题 and 结束测试 ask first.
    static bool hasEmptyAnswer(const TestAnswers &answers);
};
