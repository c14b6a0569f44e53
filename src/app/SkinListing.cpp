/*
 * Builds the --list-skins report in three parts: each skin folder, marked when it is not a
 * directory; the skins SkinFolders finds, each with the path it resolves to; and one line naming
 * the skin the stored setting selects, or saying why none is in use. Everything comes from the
 * arguments and SkinFolders, so the text can be built without a window.
 */
#include "app/SkinListing.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "core/window/SkinFolders.h"
#include "core/window/SkinName.h"

QString SkinListing::text(const QStringList &folders, const QString &storedName, const QString &optionFilePath)
{
    QString text = QStringLiteral("Skin folders, searched in this order:\n");
    for (const QString &folder : folders)
        text += QStringLiteral("  %1%2\n")
                    .arg(QDir::toNativeSeparators(folder),
                         QFileInfo(folder).isDir() ? QString() : QStringLiteral(" (missing)"));

    const QStringList names = SkinFolders::skinNames(folders);
    // width is the longest name, so leftJustified lines up the path column: with "a.skn" and
    // "graphite.skn" the first is padded to 12 characters.
    qsizetype width = 0;
    for (const QString &name : names)
        width = std::max(width, name.size());
    text += names.isEmpty() ? QStringLiteral("Skins: none\n") : QStringLiteral("Skins:\n");
    for (const QString &name : names)
        text += QStringLiteral("  %1  %2\n")
                    .arg(name.leftJustified(width), QDir::toNativeSeparators(SkinFolders::filePath(folders, name)));

    const QString source = QStringLiteral("[皮肤] 名称 in %1").arg(QDir::toNativeSeparators(optionFilePath));
    // The checks run in order: empty, not a file name, found in no folder, else in use. Each
    // message quotes storedName as read; the not-found one also quotes the derived fileName.
    const QString fileName = SkinName::fromSetting(storedName);
    if (fileName.isEmpty())
        text += QStringLiteral("In use: none (%1 is empty)\n").arg(source);
    else if (!SkinName::isFileName(fileName))
        text +=
            QStringLiteral("In use: none (%1 is \"%2\", which is no file name: a skin is a file in a skin folder)\n")
                .arg(source, storedName);
    else if (SkinFolders::filePath(folders, fileName).isEmpty())
        text += QStringLiteral("In use: none (%1 is \"%2\", and no folder has a skin \"%3\")\n")
                    .arg(source, storedName, fileName);
    else
        text += QStringLiteral("In use: %1 (%2)\n").arg(fileName, source);
    return text;
}
