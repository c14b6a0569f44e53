#pragma once

#include "core/study/StudyMessage.h"

// Every message of the learning and test pages that comes from their rules, with its title,
// icon and buttons. The texts are the program's own: half-width punctuation where the
// program has always written it so.
namespace StudyMessages {

using Icon = StudyMessage::Icon;
using Buttons = StudyMessage::Buttons;

// Learning page.
inline constexpr StudyMessage emptyCustomText {u"拼音学习", u"请输入汉字或导入文本！", Icon::Error};
inline constexpr StudyMessage endOfSource {u"拼音学习", u"已到结尾处！继续从开始处学习吗？", Icon::Information,
                                           Buttons::OkCancel};
inline constexpr StudyMessage noChineseInCustomText {u"错误", u"你的自定义文本中未找到中文！", Icon::Error};

// Learning progress.
inline constexpr StudyMessage learnSaveInRandomOrder {
    u"拼音学习", u"随机方式学习时无法保存进度,请先选择顺序方式学习,再保存进度!", Icon::Error};
inline constexpr StudyMessage learningNotStarted {u"错误", u"你还未开始学习呢!", Icon::Error};
inline constexpr StudyMessage learnSaveEmptyCustomText {
    u"拼音学习", u"你的自定义学习方式中没有学习内容,请输入后再保存学习进度!", Icon::Error};
inline constexpr StudyMessage lineBreaksRemoved {u"提示", u"保存的自定义文本中不允许有回车，将删除这些回车后再保存！",
                                                 Icon::Error};
inline constexpr StudyMessage learnProgressSaved {u"拼音学习", u"已保存学习进度,下次只要打开学习进度就可以继续学习!",
                                                  Icon::Information};
inline constexpr StudyMessage noLearnProgress {u"拼音学习", u"你还未保存过学习进度或学习进度已删除!", Icon::Error};
inline constexpr StudyMessage learnProgressDeleted {u"拼音学习", u"已删除了学习进度!", Icon::Information};
// A hand-edited or broken [学习进度]: scope outside 0-2, a character not in its source.
inline constexpr StudyMessage learnProgressDamaged {u"拼音学习", u"保存的学习进度已损坏，无法打开！", Icon::Error};

// Either progress store, when option.ini cannot be written (a read-only folder or file).
inline constexpr StudyMessage progressNotSaved {u"错误", u"无法写入设置文件 option.ini，进度没有保存！", Icon::Error};
inline constexpr StudyMessage progressNotDeleted {u"错误", u"无法写入设置文件 option.ini，进度没有删除！", Icon::Error};

// Test page.
inline constexpr StudyMessage testStarts {
    u"拼音测试", u"请在各字的上方输入拼音,结束时请单击结束测试按钮,否则系统将不会记录下你的成绩!", Icon::Information};
inline constexpr StudyMessage noImportedText {u"拼音学习", u"请导入文本或导入文本错误！", Icon::Error};
inline constexpr StudyMessage drawFailedAtStart {u"拼音测试", u"在拼音测试时出现错误，可能是你导入的文本太短！",
                                                 Icon::Error};
inline constexpr StudyMessage drawFailedAtNextGroup {u"错误", u"拼音测试中出现错误，可能是你导入的文本太短！",
                                                     Icon::Warning};
inline constexpr StudyMessage emptyAnswersAtNextGroup {
    u"拼音测试", u"还有一些字的拼音没有输入，现在就测试下一组汉字吗？", Icon::Error, Buttons::YesNo};
inline constexpr StudyMessage emptyAnswersAtEnd {u"拼音测试", u"还有一些字的拼音没有输入，现在就结束测试吗？",
                                                 Icon::Error, Buttons::YesNo};

// Test progress.
inline constexpr StudyMessage testSaveInRandomOrder {
    u"拼音测试", u"随机方式测试时无法保存进度,请先选择顺序方式测试,再保存进度!", Icon::Error};
// A group drawn from the imported text, saved after switching to a built-in source.
inline constexpr StudyMessage testSaveOfImportedText {u"拼音测试", u"导入文本测试时无法保存进度!", Icon::Error};
inline constexpr StudyMessage testNotStarted {u"错误", u"你还未开始测试呢!", Icon::Error};
inline constexpr StudyMessage testProgressSaved {u"拼音测试", u"已保存测试进度,下次只要打开测试进度就可以继续测试!",
                                                 Icon::Information};
inline constexpr StudyMessage noTestProgress {u"拼音测试", u"你还未保存过测试进度!", Icon::Error};
inline constexpr StudyMessage testProgressDeleted {u"拼音测试", u"已删除了测试进度!", Icon::Information};
inline constexpr StudyMessage testProgressDamaged {u"拼音测试", u"保存的测试进度已损坏，无法打开！", Icon::Error};

} // namespace StudyMessages
