#pragma once

#include <array>

#include <QStringView>

// Every setting of option.ini, declared once with its section, key and the default its
// readers assume when the key is missing. Values are texts; SettingValue reads flags,
// numbers and truth values out of them.
namespace Settings {

struct Entry final
{
    QStringView section;
    QStringView key;
    QStringView defaultValue;
};

// The sections the program keeps in option.ini.
inline constexpr std::array<QStringView, 11> sections {u"其他",     u"皮肤",     u"多音字",   u"轻声",
                                                       u"拼音朗读", u"拼音输出", u"学习进度", u"测试进度",
                                                       u"升级",     u"文本输出", u"拼音样式"};

// File name of a skin in the folder "skins" of the program directory.
inline constexpr Entry skinName {u"皮肤", u"名称", u"winaqua.skn"};

// "0" shows the splash window at start, anything else does not (a flag: "0x" counts as "0").
inline constexpr Entry hideSplash {u"其他", u"启动", u"0"};

// The point-and-translate pop-up: shown unless the value contains "False" (with this
// case), so a missing key, "true", "0" and "false" all show it. The options dialog shows
// 显示 exactly then, and writes "True" or "False".
inline constexpr Entry pointAndTranslate {u"其他", u"即指即译", u"true"};

// "0": the tone digit follows the marked vowel ("pi1n" -> "pīn"); anything else: it follows
// the syllable ("pin1" -> "pīn").
inline constexpr Entry pinyinInputWay {u"其他", u"拼音输入", u"0"};

// Read, parsed and written only through StoredModes (start-up and the options dialog
// judge the stored text differently).
inline constexpr Entry polyphoneMode {u"多音字", u"处理方法", u"0"};
inline constexpr Entry neutralToneMode {u"轻声", u"处理方法", u"0"};

// The Word export's fonts, sizes in points (" 8" … "24", or typed), spacing between the
// two lines, and arrangement ("0" pinyin above the characters, anything else below).
inline constexpr Entry outputCharacterFont {u"拼音输出", u"汉字字体", u"宋体"};
inline constexpr Entry outputPinyinFont {u"拼音输出", u"拼音字体", u"宋体"};
inline constexpr Entry outputCharacterSize {u"拼音输出", u"汉字字号", u"14"};
inline constexpr Entry outputPinyinSize {u"拼音输出", u"拼音字号", u"14"};
inline constexpr Entry outputSpacing {u"拼音输出", u"汉拼间距", u"5"};
inline constexpr Entry outputArrangement {u"拼音输出", u"输出方式", u"0"};

// The encoding the save dialog offers first for a text file: "GBK" (in any case) for GBK
// with CR LF, anything else for UTF-8 with LF, as the tools of a Linux system read text.
// The dialog writes the user's last choice, "UTF-8" or "GBK".
inline constexpr Entry textEncoding {u"文本输出", u"编码", u"UTF-8"};

// Speech speed "1" … "10" and volume "1" … "100", read as numbers.
inline constexpr Entry speechSpeed {u"拼音朗读", u"语速", u"5"};
inline constexpr Entry speechVolume {u"拼音朗读", u"音量", u"70"};

// The saved learning position. An empty value means nothing is saved; deleting the
// position writes empty values and leaves the keys in the file.
inline constexpr Entry learnProgressPosition {u"学习进度", u"进度", u""};
inline constexpr Entry learnProgressScope {u"学习进度", u"项目", u""};
inline constexpr Entry learnProgressText {u"学习进度", u"内容", u""};
inline constexpr Entry learnProgressRecord {u"学习进度", u"记录", u""};

// The saved test position, kept the same way.
inline constexpr Entry testProgressPosition {u"测试进度", u"进度", u""};
inline constexpr Entry testProgressScope {u"测试进度", u"项目", u""};

// The update server's base address ("https://mirror.example.org/yinyunxing"), for an
// organisation that mirrors the update files; empty: the server the program was built
// with. The files must still be signed with a key built into the program.
inline constexpr Entry updateServer {u"升级", u"服务器", u""};

// How the syllables are written, read and written only through StoredPinyinStyle: the
// tone style by its name in ToneStyles ("marks", "numbers", "none", "zhuyin"; anything
// else reads as "marks"); the ASCII g, ü as v and 一 and 不 as spoken as flags ("1" on,
// anything else off). The options dialog writes a key only when its value changes, so
// that a file of a user who never chose a style has no such section.
inline constexpr Entry pinyinToneStyle {u"拼音样式", u"声调", u"marks"};
inline constexpr Entry pinyinAsciiG {u"拼音样式", u"普通字母g", u"0"};
inline constexpr Entry pinyinV {u"拼音样式", u"ü写作v", u"0"};
inline constexpr Entry pinyinSandhi {u"拼音样式", u"一不变调", u"0"};

} // namespace Settings
