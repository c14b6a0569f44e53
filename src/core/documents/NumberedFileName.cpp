/*
 * Finds the first path in a folder that no file or link uses, numbering from "(2)" before the
 * suffix.
 */
#include "core/documents/NumberedFileName.h"

#include <QDir>
#include <QFileInfo>

QString NumberedFileName::firstFree(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    QString candidate = dir.filePath(fileName);
    // isSymLink catches a dangling link, which exists() reports as absent because it follows the
    // link.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = dir.filePath(QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(suffix));
    return candidate;
}
