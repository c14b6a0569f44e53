/*
 * Locates the user's readings file and loads or saves it as UTF-8. Parsing goes to
 * UserReadingsText, and saving writes that type's formatted text back.
 */
#include "core/settings/UserReadingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QString UserReadingsFile::fileName()
{
    return QStringLiteral("user-readings.txt");
}

QString UserReadingsFile::userDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("yinyunxing"));
}

QString UserReadingsFile::defaultPath()
{
    return QDir(userDirectory()).filePath(fileName());
}

UserReadingsFile::Loaded UserReadingsFile::load(const QString &path, const ToneDigitRule &rule)
{
    Loaded loaded;
    QFile file(path);
    if (!file.exists())
        return loaded;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = file.errorString();
        return loaded;
    }
    // The whole file is read at once and decoded as UTF-8, then parsed with rule.
    loaded.text = UserReadingsText::parse(QString::fromUtf8(file.readAll()), rule);
    return loaded;
}

QString UserReadingsFile::save(const QString &path, const UserReadingsText &text)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(text.toText().toUtf8());
    // A failed write makes commit return false, and any old file stays as it was.
    if (!file.commit())
        return file.errorString();
    return QString();
}
