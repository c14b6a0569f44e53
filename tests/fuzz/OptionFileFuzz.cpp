// Fuzz target: option.ini read and written. The input up to its first NUL byte names a
// section, a key and a value, separated by 0x01 bytes (UTF-8, broken sequences replaced);
// the rest is the file as it stands. Besides not crashing or hanging:
//   - a refused write leaves the file as it was, byte for byte;
//   - a write that succeeds on a GBK file changes one line or adds lines, and keeps every
//     other byte: the old file and the new one differ in one stretch that holds at most
//     one line break of the old file;
//   - the written value reads back, when it is one a read gives back unchanged (GBK, no
//     blanks at its ends, not in quotation marks, within the 255 bytes of a read);
//   - a stored value taken as a skin name never names a file outside the skin folder,
//     though a skin lies beside the folder, where "../evil.skn" would find it.
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringConverter>
#include <QTemporaryDir>

#include "FuzzCheck.h"
#include "core/settings/IniFile.h"
#include "core/text/GbkCodec.h"
#include "core/window/SkinFolders.h"
#include "core/window/SkinName.h"

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString &filePath()
{
    static const QString path = folder().filePath(QStringLiteral("option.ini"));
    return path;
}

// A skin folder with a skin in it, and skins beside it and two folders up.
const QString &skinFolder()
{
    static const QString path = [] {
        const QDir dir(folder().path());
        dir.mkpath(QStringLiteral("program/skins"));
        for (const char *name : {"program/skins/winaqua.skn", "program/evil.skn", "evil.skn"})
            QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
        return dir.filePath(QStringLiteral("program/skins"));
    }();
    return path;
}

void checkSkinName(const QString &stored)
{
    const QString file = SkinFolders::filePath({skinFolder()}, SkinName::fromSetting(stored));
    YYX_FUZZ_CHECK(file.isEmpty() || QFileInfo(file).absolutePath() == QFileInfo(skinFolder()).absoluteFilePath());
}

void putFile(const QByteArray &bytes)
{
    QFile file(filePath());
    YYX_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    YYX_FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray fileBytes()
{
    QFile file(filePath());
    YYX_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A file the program reads as UTF-8 (and writes back as GBK) is not kept byte for byte.
bool readAsUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return true;
    return false;
}

bool readsBackUnchanged(const QString &value)
{
    if (value.isEmpty())
        return true;
    // The blanks a read drops at both ends of a value.
    const QString blanks = QStringLiteral(" \t\r\v\f");
    if (blanks.contains(value.front()) || blanks.contains(value.back()))
        return false;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return false;
    const QByteArray encoded = GbkCodec::encode(value);
    return encoded.size() <= 255 && GbkCodec::decode(encoded) == value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = input.indexOf('\0');
    if (nul < 0)
        return 0;
    const QList<QByteArray> names = input.first(nul).split('\x01');
    if (names.size() != 3)
        return 0;
    const QString section = QString::fromUtf8(names[0]);
    const QString key = QString::fromUtf8(names[1]);
    const QString value = QString::fromUtf8(names[2]);
    const QByteArray old = input.sliced(nul + 1);

    putFile(old);
    IniFile ini(filePath());
    checkSkinName(ini.read(section, key, QStringLiteral("default")));
    checkSkinName(value);
    ini.readKeys(section, {key, section}, QString(), IniFile::ValueLength::Whole);

    if (!ini.write(section, key, value)) {
        YYX_FUZZ_CHECK(fileBytes() == old);
        return 0;
    }
    const QByteArray now = fileBytes();
    if (!readAsUtf8(old)) {
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < now.size() - prefix
               && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        YYX_FUZZ_CHECK(old.sliced(prefix, old.size() - prefix - suffix).count('\n') <= 1);
    }
    if (readsBackUnchanged(value))
        YYX_FUZZ_CHECK(ini.read(section, key, QStringLiteral("\x01missing")) == value);
    return 0;
}
