#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include "core/settings/IniFile.h"
#include "core/study/SavedProgress.h"

// The saved learning position, section [学习进度] of option.ini.
struct LearnProgressRecord
{
    int scope = 0; // 项目: 0 common set, 1 secondary set, 2 the user's own text
    QChar character; // 进度: the character last shown in order
    QString text; // 内容: scope 2 only, the text as stored (see storedText)
    qint64 record = 0; // 记录: scope 2 only, the 0-based index of 进度 in 内容

    friend bool operator==(const LearnProgressRecord &, const LearnProgressRecord &) = default;
};

// The user's text as option.ini keeps it, and an index in it.
struct StoredText
{
    QString text;
    qint64 index = 0;
    // Line breaks other than one at the very end were taken out: the save tells the user.
    bool lineBreaksRemoved = false;
};

// Reads and writes [学习进度]. All keys of a save or a delete go in one replacement of the
// file, so a crash leaves the old record or the new one, never a mixture.
//
//   项目=2
//   进度=学
//   内容=我们学习汉字
//   记录=2
//
// 内容 is written so that it reads back exactly: with double quotes around it when it
// begins or ends with a blank or is itself enclosed in quotes (the reader drops blanks
// and one pair of quotes), and read whole, however long.
class LearnProgressStore final
{
public:
    explicit LearnProgressStore(IniFile file);

    using State = SavedState;
    using Loaded = LoadedProgress<LearnProgressRecord>;

    // NothingSaved when 进度 is empty or missing (also after a delete). Damaged when 项目
    // is not 0-2 (read from its first two characters, empty as 0: "2", "0x", "1." pass;
    // "12", "-1", "a" do not) or, for scope 2, 内容 is empty. 记录 is read by its leading
    // number, no number as 0; where 进度 really is in 内容 is the caller's to check.
    Loaded load() const;
    // 项目 and 进度, and for scope 2 内容 and 记录; the other scope's keys stay. False when
    // the file could not be written, or the record cannot be stored (a line break in 内容).
    bool save(const LearnProgressRecord &record);
    // Empty values for all four keys, which stay in the file.
    bool erase();

    // The text as it will be stored, and where index lands in it: line breaks (CR, LF,
    // U+2028, U+2029) taken out, and a character GBK cannot represent as the one "?" it
    // becomes in the file (an emoji is two UTF-16 units and one "?").
    //   ("第一行\r\n第二行", 5) -> ("第一行第二行", 3, removed)
    //   ("😀中", 2) -> ("?中", 1)      ("中国\r\n", 1) -> ("中国", 1, not removed)
    static StoredText storedText(QStringView text, qint64 index);
    // The value written for 内容: "  中国" -> "\"  中国\"", "中国" -> "中国".
    static QString quotedValue(QStringView text);

private:
    IniFile m_file;
};
