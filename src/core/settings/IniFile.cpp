#include "core/settings/IniFile.h"

#include <algorithm>
#include <utility>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QSaveFile>

#include "core/settings/Settings.h"
#include "core/text/GbkCodec.h"
#include "core/text/TextDecoding.h"

namespace {

// The Windows API fills the program's 256-byte buffer with at most 255 bytes and a NUL.
constexpr qsizetype kMaxValueBytes = 255;

constexpr QByteArrayView kLineBreak("\r\n");

// Blanks are all below 0x40, so none of them can be the second byte of a GBK character:
// trimming byte by byte never cuts into a character.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// 1, or 2 at the first byte of a GBK two-byte character. The second byte of such a
// character may be "]", "A" or "a" (乚 is 81 5D, 丄 is 81 41, 乤 is 81 61), so names are
// compared and searched character by character, never byte by byte.
qsizetype charLength(QByteArrayView text, qsizetype at)
{
    const auto lead = static_cast<quint8>(text[at]);
    if (lead < 0x81 || lead > 0xFE || at + 1 >= text.size())
        return 1;
    const auto trail = static_cast<quint8>(text[at + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match without regard to ASCII letter case: "Window" = "WINDOW", but 丄 (81 41)
// differs from 乤 (81 61) although their second bytes differ only in case.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    qsizetype i = 0;
    while (i < a.size()) {
        const qsizetype length = charLength(a, i);
        if (length == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += length;
    }
    return true;
}

// The last "]" of the text that is a character of its own, or -1.
qsizetype lastClosingBracket(QByteArrayView text)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < text.size(); i += charLength(text, i)) {
        if (text[i] == ']')
            found = i;
    }
    return found;
}

// One line of the file. Positions are byte offsets into the whole file.
struct Line
{
    enum class Kind { Other, Section, Key };

    qsizetype begin = 0; // first byte of the line
    qsizetype end = 0; // end of its text, before CR LF, LF or a CR at the very end
    qsizetype next = 0; // first byte of the next line
    Kind kind = Kind::Other;
    QByteArrayView name; // section or key name, trimmed
    QByteArrayView value; // a key's value, trimmed
    qsizetype equals = -1; // position of a key line's "="
};

// "[其他]  ; note" is the section 其他; "启动 = 1" is the key 启动 with the value 1. Blank
// lines, comments (";"), lines without "=" or without a name before it, and lines
// starting with "[" that never close it are kept but never match anything.
Line classify(QByteArrayView file, qsizetype begin, qsizetype end, qsizetype next)
{
    Line line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    const QByteArrayView text = trimmed(file.sliced(begin, end - begin));
    if (text.isEmpty() || text.front() == ';')
        return line;
    if (text.front() == '[') {
        const qsizetype close = lastClosingBracket(text);
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimmed(text.sliced(1, close - 1));
        }
        return line;
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0)
        return line;
    const QByteArrayView name = trimmed(text.first(equals));
    if (name.isEmpty())
        return line;
    line.kind = Line::Kind::Key;
    line.name = name;
    line.value = trimmed(text.sliced(equals + 1));
    line.equals = (text.data() - file.data()) + equals;
    return line;
}

// Lines end at LF; a CR before it belongs to the line break. "=" (3D) and LF (0A) are
// below 0x40 and so never the second byte of a character.
QList<Line> splitLines(QByteArrayView file)
{
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < file.size()) {
        qsizetype newline = file.indexOf('\n', begin);
        qsizetype next = newline < 0 ? file.size() : newline + 1;
        qsizetype end = newline < 0 ? file.size() : newline;
        if (end > begin && file[end - 1] == '\r')
            --end;
        lines.append(classify(file, begin, end, next));
        begin = next;
    }
    return lines;
}

struct Match
{
    qsizetype section = -1; // index of the first section line of the name
    qsizetype key = -1; // index of the first key line of the name in that section
    qsizetype lastKey = -1; // index of the last key line of that section
};

Match find(const QList<Line> &lines, QByteArrayView section, QByteArrayView key)
{
    Match match;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (match.section < 0) {
            if (line.kind == Line::Kind::Section && sameName(line.name, section))
                match.section = i;
            continue;
        }
        if (line.kind == Line::Kind::Section)
            break;
        if (line.kind == Line::Kind::Key) {
            match.lastKey = i;
            if (match.key < 0 && sameName(line.name, key))
                match.key = i;
        }
    }
    return match;
}

// ' "宋体" ' -> 宋体 and 'Arial' -> Arial, after the blanks are gone; a lone quote stays.
QByteArrayView withoutQuotes(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// 128 Chinese characters are 256 bytes; the 128th would need bytes 255 and 256, so the
// read stops after 127 of them (254 bytes).
QByteArrayView cutToLimit(QByteArrayView value)
{
    qsizetype end = 0;
    while (end < value.size()) {
        const qsizetype length = charLength(value, end);
        if (end + length > kMaxValueBytes)
            break;
        end += length;
    }
    return value.first(end);
}

QByteArray encodedName(QStringView name)
{
    return trimmed(GbkCodec::encode(name)).toByteArray();
}

bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

// How many of the program's section lines a reading of the file holds: "[皮肤]" …
qsizetype knownSections(const QString &text)
{
    qsizetype found = 0;
    for (const QStringView name : Settings::sections)
        found += text.count(QLatin1Char('[') + name.toString() + QLatin1Char(']'));
    return found;
}

// Whether an editor saved the file as UTF-8: it starts with a byte-order mark, or it holds
// non-ASCII text that is valid UTF-8 and, read as UTF-8, names more of the program's
// sections than read as GBK. Validity alone decides nothing: UTF-8 Chinese is often valid
// GBK byte by byte ("[皮肤]" is E7 9A AE E8 82 A4, three GBK pairs), and GBK Chinese can be
// valid UTF-8 ("学习" is D1 A7 CF B0, two UTF-8 pairs). A file the program or a GBK editor
// wrote names its sections in GBK, and stays GBK.
bool isUtf8Text(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<quint8>(c) < 0x80; });
    if (ascii)
        return false;
    const TextDecoding::Result utf8 = TextDecoding::utf8(bytes);
    return utf8.ok() && knownSections(utf8.text) > knownSections(GbkCodec::decode(bytes));
}

// What a read of the file depends on. A link is followed: the file read is the one the
// link names.
struct FileStamp
{
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since 1970
    qint64 changed = 0; // the last change of the file's data or its permissions

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

FileStamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.exists = info.exists();
    if (!stamp.exists)
        return stamp;
    stamp.regular = info.isFile();
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch();
    return stamp;
}

// A file's times move in steps of the system's clock tick, and two changes within one
// step of the same size look alike: what was read is trusted only once the file has
// stood unchanged for this long before the reading.
constexpr qint64 kTrustAfterMs = 2000;

// The text of a file whose stamp is known: a missing file is empty; nothing is read of a
// file too large or not a file.
IniFile::Problem readFile(const QString &path, const FileStamp &stamp, QByteArray *bytes)
{
    bytes->clear();
    if (!stamp.exists)
        return IniFile::Problem::None;
    if (!stamp.regular)
        return IniFile::Problem::NotAFile;
    if (stamp.size > IniFile::kMaxFileBytes)
        return IniFile::Problem::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniFile::Problem::Unreadable;
    // The file may have grown since its size was taken.
    *bytes = file.read(IniFile::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return IniFile::Problem::Unreadable;
    }
    if (bytes->size() > IniFile::kMaxFileBytes) {
        bytes->clear();
        return IniFile::Problem::TooLarge;
    }
    return IniFile::Problem::None;
}

// What reads and writes work on: the file's text as GBK bytes, from the fallback file
// while the file does not exist. rewrite is set when those bytes are not the ones stored
// at path (a UTF-8 file, or the fallback's text), so that a write stores them even when
// its own change leaves them as they are.
void toWorkingText(bool ownFile, QByteArray *text, bool *rewrite)
{
    *rewrite = false;
    if (!ownFile && !text->isEmpty())
        *rewrite = true;
    if (isUtf8Text(*text)) {
        const QByteArray utf8 = text->startsWith("\xEF\xBB\xBF") ? text->sliced(3) : *text;
        *text = GbkCodec::encode(QString::fromUtf8(utf8));
        *rewrite = true;
    }
}

QByteArray withEntry(const QByteArray &old, QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const QList<Line> lines = splitLines(old);
    const Match match = find(lines, section, key);
    QByteArray updated;
    updated.reserve(old.size() + section.size() + key.size() + value.size() + 8);

    if (match.key >= 0) {
        // Everything up to "=" stays as it was: "  启动 = 1" -> "  启动 =0".
        const Line &line = lines[match.key];
        return updated.append(old.first(line.equals + 1)).append(value).append(old.sliced(line.end));
    }

    if (match.section >= 0) {
        // After the section's last key line, or after the section line when it has no
        // key; blank lines and comments that follow stay below the new key. The last line
        // of a file may lack its line break; it gets one.
        const Line &anchor = lines[match.lastKey >= 0 ? match.lastKey : match.section];
        const bool endsWithLineFeed = old[anchor.next - 1] == '\n';
        updated.append(old.first(endsWithLineFeed ? anchor.next : anchor.end));
        if (!endsWithLineFeed)
            updated.append(kLineBreak);
        updated.append(key).append('=').append(value).append(kLineBreak);
        return updated.append(old.sliced(anchor.next));
    }

    updated = old;
    if (updated.endsWith('\r'))
        updated.append('\n');
    else if (!updated.isEmpty() && !updated.endsWith('\n'))
        updated.append(kLineBreak);
    updated.append('[').append(section).append(']').append(kLineBreak);
    return updated.append(key).append('=').append(value).append(kLineBreak);
}

// The file without the first line of the key in the section, its line break included.
QByteArray withoutEntry(const QByteArray &old, QByteArrayView section, QByteArrayView key)
{
    const QList<Line> lines = splitLines(old);
    const Match match = find(lines, section, key);
    if (match.key < 0)
        return old;
    const Line &line = lines[match.key];
    QByteArray updated = old.first(line.begin);
    return updated.append(old.sliced(line.next));
}

} // namespace

// What the copies of one IniFile share: the text last read, with the stamp of the file
// it came from, and the changes a WriteBatch holds.
struct IniFile::Cache
{
    QMutex mutex;
    bool valid = false;
    bool ownFile = true; // the text came from path, not from the fallback
    QString lookedAt; // the file that text or problem is of
    FileStamp stamp;
    qint64 readAt = 0;
    Problem problem = Problem::None;
    QByteArray text;
    bool rewrite = false;
    qint64 readings = 0;
    qint64 writes = 0;
    int batches = 0; // open WriteBatch objects
    std::optional<QByteArray> held; // the text a batch will write
};

IniFile::IniFile(QString path, QString fallbackPath)
    : m_path(std::move(path))
    , m_fallbackPath(std::move(fallbackPath))
    , m_cache(std::make_shared<Cache>())
{
}

bool IniFile::currentText(QByteArray *text, bool *rewrite, Problem *problem) const
{
    Cache &cache = *m_cache;
    const QMutexLocker lock(&cache.mutex);
    if (cache.held) {
        *text = *cache.held;
        *rewrite = true;
        if (problem)
            *problem = Problem::None;
        return true;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    FileStamp stamp = stampOf(m_path);
    const bool ownFile = m_fallbackPath.isEmpty() || stamp.exists;
    if (!ownFile)
        stamp = stampOf(m_fallbackPath);
    const bool trusted = cache.valid && cache.ownFile == ownFile && cache.stamp == stamp
        && cache.readAt - stamp.modified > kTrustAfterMs;
    if (!trusted) {
        cache.ownFile = ownFile;
        cache.lookedAt = ownFile ? m_path : m_fallbackPath;
        cache.stamp = stamp;
        cache.readAt = now;
        cache.problem = readFile(cache.lookedAt, stamp, &cache.text);
        ++cache.readings;
        toWorkingText(ownFile, &cache.text, &cache.rewrite);
        cache.valid = true;
    }
    *text = cache.text;
    *rewrite = cache.rewrite;
    if (problem)
        *problem = cache.problem;
    return cache.problem == Problem::None;
}

IniFile::Problem IniFile::problem() const
{
    QByteArray text;
    bool rewrite = false;
    Problem problem = Problem::None;
    currentText(&text, &rewrite, &problem);
    return problem;
}

qint64 IniFile::fileReadings() const
{
    const QMutexLocker lock(&m_cache->mutex);
    return m_cache->readings;
}

qint64 IniFile::fileWrites() const
{
    const QMutexLocker lock(&m_cache->mutex);
    return m_cache->writes;
}

QString IniFile::problemMessage() const
{
    const Problem found = problem();
    QString file;
    {
        const QMutexLocker lock(&m_cache->mutex);
        file = QDir::toNativeSeparators(m_cache->lookedAt);
    }
    switch (found) {
    case Problem::TooLarge:
        return QStringLiteral("设置文件 %1 大于 %2 MB，不是音韵星写下的设置文件。"
                              "本次运行使用默认设置，也不会改写这个文件；请删除它或换成正常的设置文件。")
            .arg(file)
            .arg(kMaxFileBytes >> 20);
    case Problem::NotAFile:
        return QStringLiteral("设置文件 %1 不是普通文件（而是设备、管道或文件夹）。"
                              "本次运行使用默认设置，也不会改写它；请删除它或换成正常的设置文件。")
            .arg(file);
    case Problem::None:
    case Problem::Unreadable:
        break;
    }
    return {};
}

bool IniFile::replaceFile(const QByteArray &text)
{
    const auto forget = [this] {
        const QMutexLocker lock(&m_cache->mutex);
        m_cache->valid = false;
    };
    // The configuration folder may not exist yet when the file lives there.
    if (!QFileInfo(m_path).dir().mkpath(QStringLiteral("."))) {
        forget();
        return false;
    }
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // The new file is written completely beside the old one and renamed over it (after
    // reaching the disk), so that a crash in between leaves one whole file or the other.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        forget();
        return false;
    }
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        forget();
        return false;
    }
    if (!file.commit()) {
        forget();
        return false;
    }
    // What was written is what a read would find.
    const QMutexLocker lock(&m_cache->mutex);
    Cache &cache = *m_cache;
    cache.valid = true;
    cache.ownFile = true;
    cache.lookedAt = m_path;
    cache.stamp = stampOf(m_path);
    cache.readAt = before;
    cache.problem = Problem::None;
    cache.text = text;
    cache.rewrite = false;
    ++cache.writes;
    return true;
}

IniFile::WriteBatch::WriteBatch(IniFile &file)
    : m_file(file)
{
    const QMutexLocker lock(&m_file.m_cache->mutex);
    ++m_file.m_cache->batches;
}

IniFile::WriteBatch::~WriteBatch()
{
    bool last = false;
    {
        const QMutexLocker lock(&m_file.m_cache->mutex);
        last = --m_file.m_cache->batches == 0;
    }
    if (last)
        commit();
}

bool IniFile::WriteBatch::commit()
{
    std::optional<QByteArray> held;
    {
        const QMutexLocker lock(&m_file.m_cache->mutex);
        held.swap(m_file.m_cache->held);
    }
    return !held || m_file.replaceFile(*held);
}

QString IniFile::read(QStringView section, QStringView key, QStringView defaultValue, ValueLength length) const
{
    return readKeys(section, {key}, defaultValue, length).constFirst();
}

QString IniFile::read(const Settings::Entry &entry, ValueLength length) const
{
    return read(entry.section, entry.key, entry.defaultValue, length);
}

QStringList IniFile::readKeys(QStringView section, const QList<QStringView> &keys, QStringView defaultValue,
                              ValueLength length) const
{
    QStringList values(keys.size(), defaultValue.toString());
    const QByteArray sectionName = encodedName(section);
    if (sectionName.isEmpty())
        return values;

    QByteArray bytes;
    bool rewrite = false;
    if (!currentText(&bytes, &rewrite))
        return values;
    const QList<Line> lines = splitLines(bytes);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QByteArray keyName = encodedName(keys[i]);
        if (keyName.isEmpty())
            continue;
        const Match match = find(lines, sectionName, keyName);
        if (match.key < 0)
            continue;
        const QByteArrayView value = withoutQuotes(lines[match.key].value);
        values[i] = GbkCodec::decode(length == ValueLength::Whole ? value : cutToLimit(value));
    }
    return values;
}

bool IniFile::write(QStringView section, QStringView key, QStringView value)
{
    return writeKeys(section, {{key.toString(), value.toString()}});
}

bool IniFile::writeKeys(QStringView section, const QList<KeyChange> &changes)
{
    const QByteArray sectionName = encodedName(section);
    if (sectionName.isEmpty() || hasLineBreak(sectionName))
        return false;
    struct EncodedChange
    {
        QByteArray key;
        std::optional<QByteArray> value;
    };
    QList<EncodedChange> encoded;
    encoded.reserve(changes.size());
    for (const KeyChange &change : changes) {
        EncodedChange e {encodedName(change.key), std::nullopt};
        if (change.value)
            e.value = GbkCodec::encode(*change.value);
        if (e.key.isEmpty() || hasLineBreak(e.key) || e.key.contains('=') || e.key.front() == '['
            || e.key.front() == ';' || (e.value && hasLineBreak(*e.value)))
            return false;
        encoded.append(std::move(e));
    }

    QByteArray old;
    bool rewrite = false;
    Problem problem = Problem::None;
    if (!currentText(&old, &rewrite, &problem)) {
        // An administrator's file that is no settings file is not copied: the user's own
        // file starts empty instead.
        const bool fromFallback = !m_fallbackPath.isEmpty() && !QFileInfo::exists(m_path);
        if (!fromFallback || problem == Problem::Unreadable)
            return false;
        old.clear();
        rewrite = true;
    }
    QByteArray updated = old;
    for (const EncodedChange &change : std::as_const(encoded))
        updated = change.value ? withEntry(updated, sectionName, change.key, *change.value)
                               : withoutEntry(updated, sectionName, change.key);
    // The next reading would refuse the file.
    if (updated.size() > kMaxFileBytes)
        return false;
    if (updated == old && !rewrite && QFile::exists(m_path))
        return true;
    {
        const QMutexLocker lock(&m_cache->mutex);
        if (m_cache->batches > 0) {
            m_cache->held = updated;
            return true;
        }
    }
    return replaceFile(updated);
}

bool IniFile::write(const Settings::Entry &entry, QStringView value)
{
    return write(entry.section, entry.key, value);
}
