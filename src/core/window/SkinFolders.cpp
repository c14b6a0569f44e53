#include "core/window/SkinFolders.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/window/SkinName.h"

QStringList SkinFolders::forProgram(const QString &programDirectory, const QString &userDataDirectory)
{
    const QDir program(programDirectory);
    // The installed skins relative to the installed program, "../share/yinyunxing/skins"
    // for the usual bin and share folders; the build computes it from the install folders.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral(YYX_INSTALLED_SKINS_FROM_BINDIR)));
    return {program.filePath(SkinName::folderName()), installed, userFolder(userDataDirectory)};
}

QStringList SkinFolders::forThisProgram()
{
    return forProgram(QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString SkinFolders::userFolder(const QString &userDataDirectory)
{
    return QDir(userDataDirectory).filePath(QStringLiteral("yinyunxing/") + SkinName::folderName());
}

QStringList SkinFolders::skinNames(const QStringList &folders)
{
    QStringList names;
    for (const QString &folder : folders)
        names << QDir(folder).entryList({QStringLiteral("*.skn")}, QDir::Files);
    names.removeDuplicates();
    // Names that differ only in case are different files; the stable sort keeps them in
    // the order of their folders.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString SkinFolders::filePath(const QStringList &folders, const QString &fileName)
{
    if (!SkinName::isFileName(fileName))
        return {};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
