#include "core/documents/FileNameRules.h"

#include <QDir>
#include <QFileInfo>

QString FileNameRules::withEntryExtension(const QString &name, DocumentFormat entry)
{
    if (name.contains(QLatin1String(".txt"), Qt::CaseInsensitive)
        || name.contains(QLatin1String(".rtf"), Qt::CaseInsensitive))
        return name;
    return name + (entry == DocumentFormat::Rtf ? QLatin1String(".rtf") : QLatin1String(".txt"));
}

DocumentFormat FileNameRules::formatOfPath(const QString &path, DocumentFormat entry)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return DocumentFormat::Text;
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return DocumentFormat::Rtf;
    return entry;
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
