/*
 * Path rules for the save dialogs, built on the format table and QFileInfo: they give a bare name
 * an extension, map a path to its format, join a folder to a name and give the HTML page path
 * ".htm".
 */
#include "core/documents/FileNameRules.h"

#include <QDir>
#include <QFileInfo>

QString FileNameRules::withEntryExtension(const QString &name, const DocumentFormat &entry)
{
    // A ChosenFile format's dotted suffix anywhere in the name counts, not only at its end, which
    // is why "a.txt.bak" keeps its name.
    for (const DocumentFormat &format : DocumentFormats::all())
        if (format.place == DocumentPlace::ChosenFile
            && name.contains(QLatin1Char('.') + format.fileSuffix(), Qt::CaseInsensitive))
            return name;
    return name + QLatin1Char('.') + entry.fileSuffix();
}

const DocumentFormat &FileNameRules::formatOfPath(const QString &path, const DocumentFormat &entry)
{
    // QFileInfo::suffix is the text after the last dot of the file name, so only the final
    // extension decides the format.
    const DocumentFormat *format = DocumentFormats::chosenFileFormatOfSuffix(QFileInfo(path).suffix());
    return format ? *format : entry;
}

QString FileNameRules::joinFolder(const QString &folder, const QString &name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString FileNameRules::withHtmExtension(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1String(".htm");
}
