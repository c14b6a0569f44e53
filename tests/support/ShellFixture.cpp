/*
 * Builds a throwaway program tree in a temporary directory. The constructor creates every skins
 * folder at once, but option.ini appears only when putOptionFile or the settings write it. Skin
 * folder paths come from SkinFolders::forProgram with "bin" and "data", and SkinPlace picks one of
 * them by its position in that list.
 */
#include "support/ShellFixture.h"

#include <QDir>
#include <QFile>

#include "core/text/GbkCodec.h"
#include "core/window/SkinFolders.h"

ShellFixture::ShellFixture()
    : settings(dir.filePath(QStringLiteral("option.ini")))
{
    for (const QString &folder : skinFolders())
        QDir().mkpath(folder);
}

ShellServices ShellFixture::services()
{
    return {settings, messageBoxes, dialogRunner, urlOpener, skinFolders()};
}

QStringList ShellFixture::skinFolders() const
{
    return SkinFolders::forProgram(dir.filePath(QStringLiteral("bin")), dir.filePath(QStringLiteral("data")));
}

QString ShellFixture::skinsFolder(SkinPlace place) const
{
    // The enum's order must match the list's order; BesideProgram, the first value, picks the
    // first folder.
    return skinFolders().at(static_cast<qsizetype>(place));
}

void ShellFixture::putOptionFile(const QString &text)
{
    QFile file(settings.path());
    // The replacement works on a copy, so "a\nb" is written as "a\r\nb" and the caller's text is
    // left unchanged; when the file cannot be opened, nothing is written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(GbkCodec::encode(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

QString ShellFixture::optionFileText() const
{
    QFile file(settings.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return GbkCodec::decode(file.readAll());
}

bool ShellFixture::optionFileExists() const
{
    return QFile::exists(settings.path());
}

QString ShellFixture::skinSheet(const QString &fileName)
{
    return QStringLiteral("/* skin %1 */ QPushButton { color: #123456; }").arg(fileName);
}

QString ShellFixture::addSkin(const QString &fileName, SkinPlace place)
{
    // The sheet is written as UTF-8, unlike option.ini, which is GBK.
    addFile(fileName, skinSheet(fileName).toUtf8(), place);
    return skinSheet(fileName);
}

void ShellFixture::addFile(const QString &fileName, const QByteArray &bytes, SkinPlace place)
{
    QFile file(QDir(skinsFolder(place)).filePath(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
