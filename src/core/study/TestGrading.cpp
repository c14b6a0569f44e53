/*
 * Grades the test page's answers. Each slot is graded on its own: the answer is normalised and
 * then compared with either the single reading the imported text gives the character or all of its
 * standard readings. gradeGroup counts the graded and right slots. summary turns those counts into
 * the page's result text.
 */
#include "core/study/TestGrading.h"

#include "core/study/StudyItems.h"

SlotGrade TestGrading::gradeSlot(const StudyItems &items, QChar character, QStringView answer,
                                 const QString &readingInText)
{
    SlotGrade grade;
    // The answer is normalised even when the slot ends up ungraded, because it is also written
    // back into the answer box.
    grade.answer =
        answer.trimmed().toString().replace(u'g', QChar(0x0261)).normalized(QString::NormalizationForm_C);
    // A non-item is left ungraded and counts neither as right nor as graded.
    if (!items.reading(character))
        return grade;
    // A reading from context replaces the whole standard list: 行 in 银行 accepts only hánɡ.
    grade.readings = readingInText.isEmpty() ? items.standardReadings(character)
                                             : QStringList {QString(readingInText).replace(u'g', QChar(0x0261))};
    if (grade.readings.isEmpty())
        return grade;
    grade.graded = true;
    grade.reading = grade.readings.join(u'/');
    for (const QString &reading : std::as_const(grade.readings))
        grade.right = grade.right || grade.answer == reading.normalized(QString::NormalizationForm_C);
    return grade;
}

GroupGrade TestGrading::gradeGroup(const StudyItems &items, const TestGroup &group, const TestAnswers &answers)
{
    GroupGrade grade;
    for (int i = 0; i < kTestGroupSize; ++i) {
        grade.grades[i] = gradeSlot(items, group.characters[i], answers[i], group.readingsInText[i]);
        if (grade.grades[i].graded)
            ++grade.graded;
        if (grade.grades[i].right)
            ++grade.right;
    }
    return grade;
}

bool TestGrading::hasEmptyAnswer(const TestAnswers &answers)
{
    // Only an exactly empty box counts here; a box of blanks is not empty, even though its trimmed
    // answer grades as "".
    for (const QString &answer : answers) {
        if (answer.isEmpty())
            return true;
    }
    return false;
}

QString TestGrading::summary(const TestGroup &group, const GroupGrade &grade)
{
    // A group with nothing graded falls through and gets "对 0 个，共 0 个。" with no further lines.
    if (grade.graded > 0 && grade.right == grade.graded)
        return QStringLiteral("上一组：%1 个全对。").arg(grade.graded);
    QStringList lines {QStringLiteral("上一组：对 %1 个，共 %2 个。").arg(grade.right).arg(grade.graded)};
    for (int i = 0; i < kTestGroupSize; ++i) {
        const SlotGrade &slot = grade.grades[i];
        // Ungraded slots are never listed; an empty answer is shown as 未答.
        if (slot.graded && !slot.right)
            lines << QStringLiteral("%1  %2（答：%3）")
                         .arg(group.characters[i])
                         .arg(slot.reading, slot.answer.isEmpty() ? QStringLiteral("未答") : slot.answer);
    }
    return lines.join(u'\n');
}
