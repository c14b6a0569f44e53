#include "core/settings/OptionFileLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Permission bits do not tell everything (a read-only mount, a folder of another user
// with an access list): writing is tried with a file that removes itself again. A write
// of option.ini also creates a file beside it and renames it, so this is the same test.
bool canReplaceFileIn(const QString &directory, const QString &fileName)
{
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return false;
    const QFileInfo existing(QDir(directory).filePath(fileName));
    if (existing.exists() && !existing.isWritable())
        return false;
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".option.ini.probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString OptionFileLocation::fileName()
{
    return QStringLiteral("option.ini");
}

QString OptionFileLocation::choose(const QString &programDirectory, const QString &userDirectory)
{
    const QString directory = canReplaceFileIn(programDirectory, fileName()) ? programDirectory : userDirectory;
    return QDir(directory).filePath(fileName());
}

QString OptionFileLocation::userDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("yinyunxing"));
}

IniFile OptionFileLocation::open(const QString &programDirectory, const QString &userDirectory)
{
    const QString path = choose(programDirectory, userDirectory);
    const QString shared = programDirectory.isEmpty() ? QString() : QDir(programDirectory).filePath(fileName());
    if (shared.isEmpty() || path == shared)
        return IniFile(path);
    return IniFile(path, shared);
}

IniFile OptionFileLocation::forThisProgram()
{
    return open(QCoreApplication::applicationDirPath(), userDirectory());
}
