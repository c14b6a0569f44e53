#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/settings/Settings.h"

// An initialization file in the Windows format, read and written the way the Windows
// profile API does it for a Chinese (GBK) system: the program's ReadSetting and
// WriteSetting.
//
//   [其他]            a section line
//   启动=1            a key line: name "=" value
//
// The file is GBK with CR LF lines. Section and key names match without regard to ASCII
// letter case ("[Window]" is found as "WINDOW"; Chinese names must match exactly). Only
// the first section of a name counts, and in it the first key of a name.
//
// The file is read once and kept while it stays as it was (its size and its times; a file
// changed within the last two seconds is looked at again, as a clock may not have moved
// between two changes). Copies of an IniFile share what they keep. A write replaces the
// file at once, or once at the end of a WriteBatch. A file above kMaxFileBytes, or one
// that is no ordinary file (a device, a FIFO), is neither read nor written: every setting
// has its default and problem() tells why.
//
// A file an editor saved as UTF-8 (with a byte-order mark, or non-ASCII text that is
// valid UTF-8) is read as UTF-8, and the next write stores it as GBK.
class IniFile final
{
public:
    // fallbackPath: a file whose settings hold while the file at path does not exist yet
    // (the option.ini an administrator put beside the program, when each user keeps an
    // own one); the first write starts the file at path as a copy of it.
    explicit IniFile(QString path, QString fallbackPath = {});

    // The largest option.ini read: the program's own settings take a few kilobytes, a saved
    // learning text a few more.
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;

    // Why the file's settings are not in use.
    enum class Problem {
        None, // read, or missing (every setting has its default)
        TooLarge, // above kMaxFileBytes
        NotAFile, // a device, a FIFO or a folder (also through a link)
        Unreadable // there, but the system refused to read it
    };
    // The problem as the file stands now.
    Problem problem() const;
    // A message for the user about problem(), naming the file; empty for None and
    // Unreadable (which the program passes over in silence, as a missing file):
    //   "设置文件 /home/li/.config/yinyunxing/option.ini 太大（200 MB），…"
    QString problemMessage() const;

    // How often the file was looked at afresh (read, or found too large or no file) since
    // this IniFile, or the one it was copied from, was made: for tests and benchmarks.
    qint64 fileReadings() const;
    // How often the file was replaced, counted the same way.
    qint64 fileWrites() const;

    // Holds the writes made through the file (and its copies) while it lives, and replaces
    // the file once at its end, with all of them: one user action, one write.
    //   { IniFile::WriteBatch batch(ini); ini.write(a, …); ini.write(b, …); }   // one write
    // Reads in the meantime see the held changes. A held write returns true when the
    // change itself can be stored; whether the file could be written is commit()'s answer.
    class WriteBatch final
    {
    public:
        explicit WriteBatch(IniFile &file);
        ~WriteBatch();
        WriteBatch(const WriteBatch &) = delete;
        WriteBatch &operator=(const WriteBatch &) = delete;
        // Writes what is held now; false when the file could not be written.
        bool commit();

    private:
        IniFile &m_file;
    };

    QString path() const { return m_path; }
    QString fallbackPath() const { return m_fallbackPath; }

    // How much of a value a read returns. Limited is what every setting gets, as the
    // Windows API gives it; Whole is for the saved learning text, which would otherwise
    // come back cut after 127 Chinese characters.
    enum class ValueLength { Limited, Whole };

    // One change of a key in writeKeys: a value to store, or no value to remove the key's
    // line altogether.
    struct KeyChange
    {
        QString key;
        std::optional<QString> value;
    };

    // The stored value, or defaultValue when the file, the section or the key is missing.
    // A key present with nothing after "=" reads as the empty text, not as the default.
    // Blanks around the value are dropped, then one pair of enclosing quotation marks
    // (double or single, as Windows does): ' "宋体" ' -> 宋体. At most 255 bytes of GBK are
    // returned, as the Windows API does with the program's buffer; a two-byte character
    // that would straddle the limit is left out whole (ValueLength::Whole returns it all).
    QString read(QStringView section, QStringView key, QStringView defaultValue,
                 ValueLength length = ValueLength::Limited) const;
    QString read(const Settings::Entry &entry, ValueLength length = ValueLength::Limited) const;

    // Several keys of one section from a single reading of the file, so that they belong
    // to the same write: one value per key, in the order asked, each as read() gives it.
    QStringList readKeys(QStringView section, const QList<QStringView> &keys, QStringView defaultValue,
                         ValueLength length = ValueLength::Limited) const;

    // Stores the value as given (no quoting, characters GBK lacks become "?"). An existing
    // key has its value replaced on its own line; a new key goes after the last key line
    // of its section (before any blank lines that end it); a new section goes at the end
    // of the file. Every other line is kept byte for byte. The new file is written
    // completely beside the old one and then renamed over it, so a failure leaves the old
    // file whole. Returns false when nothing was stored: the file could not be read or
    // written, or a name or the value would break the line structure (an empty name, a
    // line break anywhere, "=" in the key, a key starting with "[" or ";"). Blanks around
    // a section or key name are ignored, on reading as on writing.
    bool write(QStringView section, QStringView key, QStringView value);
    bool write(const Settings::Entry &entry, QStringView value);

    // Applies every change to one section, in order, and replaces the file once: another
    // reader (or a crash) sees either all of them or none. A change with a value is stored
    // as write() stores it; one without removes the first line of that key in the section
    // (nothing when there is none). False, and the file untouched, when any change would
    // be refused by write() or the file could not be read or written.
    //   writeKeys(u"学习进度", {{"项目", "2"}, {"进度", "学"}, {"内容", "我们学习汉字"}, {"记录", "2"}})
    bool writeKeys(QStringView section, const QList<KeyChange> &changes);

private:
    struct Cache;
    // The text reads and writes work on (see readText in the source); false when the file
    // cannot be read.
    bool currentText(QByteArray *text, bool *rewrite, Problem *problem = nullptr) const;
    bool replaceFile(const QByteArray &text);

    QString m_path;
    QString m_fallbackPath;
    std::shared_ptr<Cache> m_cache;
};
