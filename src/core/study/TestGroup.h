#pragma once

#include <array>

#include <QChar>
#include <QString>

// The 20 slots of the test grid (TestGrid: Label7, Text6, Label11, Label5 for each).
inline constexpr int kTestGroupSize = 20;

// The source buttons Option4(0 … 3); the index is what [测试进度] 项目 stores.
enum class TestSource { Common = 0, Combined = 1, Secondary = 2, Imported = 3 };
// Option8: 顺序出题, 随机出题.
enum class TestOrder { Ordered, Random };

// A drawn group: its characters (Label5(0 … 19)) and how it was drawn, which decides
// whether it can be saved whatever the buttons say now.
struct TestGroup
{
    TestSource source = TestSource::Common;
    TestOrder order = TestOrder::Ordered;
    std::array<QChar, kTestGroupSize> characters {};
    // For a group from the imported text: the reading the conversion gives each character
    // where it stands in the text, its one right answer. Empty for the study sets, whose
    // characters are shown alone and take any of their standard readings.
    std::array<QString, kTestGroupSize> readingsInText {};
};

// The texts of the answer boxes Text6(0 … 19).
using TestAnswers = std::array<QString, kTestGroupSize>;
