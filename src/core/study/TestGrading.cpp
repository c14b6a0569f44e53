#include "core/study/TestGrading.h"

#include "core/study/StudyItems.h"

SlotGrade TestGrading::gradeSlot(const StudyItems &items, QChar character, QStringView answer)
{
    SlotGrade grade;
    grade.answer = answer.toString().replace(u'g', QChar(0x0261)).normalized(QString::NormalizationForm_C);
    const std::optional<QStringView> reading = items.reading(character);
    if (!reading)
        return grade;
    grade.graded = true;
    grade.reading = reading->toString();
    grade.right = grade.answer == grade.reading.normalized(QString::NormalizationForm_C);
    return grade;
}

GroupGrade TestGrading::gradeGroup(const StudyItems &items, const TestGroup &group, const TestAnswers &answers)
{
    GroupGrade grade;
    for (int i = 0; i < kTestGroupSize; ++i) {
        grade.grades[i] = gradeSlot(items, group.characters[i], answers[i]);
        if (grade.grades[i].graded)
            ++grade.graded;
        if (grade.grades[i].right)
            ++grade.right;
    }
    return grade;
}

bool TestGrading::hasEmptyAnswer(const TestAnswers &answers)
{
    for (const QString &answer : answers) {
        if (answer.isEmpty())
            return true;
    }
    return false;
}
