/*
 * Decides where option.ini lives and opens it there. copyOf() judges whether the running copy
 * counts as installed, choose() keeps the file in the program directory only for an unpacked copy
 * whose folder passes a real write test, and open() passes the program directory's option.ini as
 * the fallback only when the chosen file lies elsewhere. forThisProgram() runs these three steps
 * in order for the running program.
 */
#include "core/settings/OptionFileLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

// Permission bits do not tell everything (a read-only mount, a folder of another user
// with an access list): writing is tried with a file that removes itself again. A write
// of option.ini also creates a file beside it and renames it, so this is the same test.
bool canReplaceFileIn(const QString &directory, const QString &fileName)
{
    // An empty or missing directory fails at once, so choose() falls back to the user directory.
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return false;
    const QFileInfo existing(QDir(directory).filePath(fileName));
    if (existing.exists() && !existing.isWritable())
        return false;
    // QTemporaryFile fills in the XXXXXX and by default removes the file when probe goes out of
    // scope; whether open() creates it is the answer.
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".option.ini.probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString OptionFileLocation::fileName()
{
    return QStringLiteral("option.ini");
}

OptionFileLocation::Copy OptionFileLocation::copyOf(const QString &programDirectory, const QString &installPrefix,
                                                   uint userId)
{
    if (programDirectory.isEmpty())
        return Copy::Unpacked;
    // Both paths are cleaned so that "/usr/bin/" or "/usr/./bin" compare equal to their plain
    // form.
    const QString directory = QDir::cleanPath(QFileInfo(programDirectory).absoluteFilePath());
    const QString prefix = installPrefix.isEmpty() ? QString() : QDir::cleanPath(installPrefix);
    // Adding "/" keeps "/usrlocal/bin" from counting as under "/usr".
    if (!prefix.isEmpty() && prefix != QLatin1String("/")
        && (directory == prefix || directory.startsWith(prefix + QLatin1Char('/'))))
        return Copy::Installed;
    const QFileInfo folder(directory);
    // A missing folder skips this owner test and stays Unpacked.
    if (folder.isDir() && folder.ownerId() != userId)
        return Copy::Installed;
    return Copy::Unpacked;
}

OptionFileLocation::Copy OptionFileLocation::thisCopy(const QString &programDirectory)
{
    return copyOf(programDirectory, QStringLiteral(YYX_INSTALL_PREFIX), uint(::getuid()));
}

QString OptionFileLocation::choose(const QString &programDirectory, const QString &userDirectory, Copy copy)
{
    const QString directory = copy == Copy::Unpacked && canReplaceFileIn(programDirectory, fileName())
        ? programDirectory
        : userDirectory;
    return QDir(directory).filePath(fileName());
}

QString OptionFileLocation::userDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("yinyunxing"));
}

IniFile OptionFileLocation::open(const QString &programDirectory, const QString &userDirectory, Copy copy)
{
    const QString path = choose(programDirectory, userDirectory, copy);
    const QString shared = programDirectory.isEmpty() ? QString() : QDir(programDirectory).filePath(fileName());
    // There is no fallback when the chosen path is the shared file itself, or for an installed
    // copy, whose program directory is never read.
    if (shared.isEmpty() || path == shared || copy == Copy::Installed)
        return IniFile(path);
    return IniFile(path, shared);
}

IniFile OptionFileLocation::forThisProgram()
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    return open(programDirectory, userDirectory(), thisCopy(programDirectory));
}
