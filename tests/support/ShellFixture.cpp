#include "support/ShellFixture.h"

#include <QDir>
#include <QFile>

#include "core/text/GbkCodec.h"

ShellFixture::ShellFixture()
    : settings(dir.filePath(QStringLiteral("option.ini")))
{
    QDir(dir.path()).mkdir(QStringLiteral("skins"));
}

ShellServices ShellFixture::services()
{
    return {settings, messageBoxes, dialogRunner, urlOpener, skinsFolder()};
}

QString ShellFixture::skinsFolder() const
{
    return dir.filePath(QStringLiteral("skins"));
}

void ShellFixture::putOptionFile(const QString &text)
{
    QFile file(settings.path());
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

QString ShellFixture::addSkin(const QString &fileName)
{
    addFile(fileName, skinSheet(fileName).toUtf8());
    return skinSheet(fileName);
}

void ShellFixture::addFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(QDir(skinsFolder()).filePath(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
