#include "gui/documents/SaveAsNewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/documents/NumberedFileName.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Other programs that keep taking the next name could keep this one going for ever.
constexpr int kAttempts = 100;

bool exists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// A hidden file of its own in folder: ".音韵星导出文档.docx.3f9a1c07".
bool openScratchFile(const QString &folder, const QString &fileName, QFile &file)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        file.setFileName(QDir(folder).filePath(QStringLiteral(".%1.%2").arg(fileName).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        // NewOnly: the file is made by this call, with the permissions of any new file.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!exists(file.fileName()))
            return false;
    }
    return false;
}

bool writeAll(QFile &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    // On the disk before it takes its name, as QSaveFile does: after a crash the name
    // holds the whole document or nothing.
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    return true;
}

} // namespace

SavedNewFile saveAsNewFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    SavedNewFile saved;
    saved.path = NumberedFileName::firstFree(folder, fileName);
    if (!QDir().mkpath(folder)) {
        saved.error = QStringLiteral("无法创建文件夹");
        return saved;
    }
    QFile scratch;
    if (!openScratchFile(folder, fileName, scratch)) {
        saved.error = scratch.errorString();
        return saved;
    }
    if (!writeAll(scratch, bytes)) {
        saved.error = scratch.errorString();
        scratch.remove();
        return saved;
    }
    scratch.close();
    // QFile::rename never replaces a file: it fails when the name exists, also when the
    // name is taken between the look and the rename (the system's no-replace rename).
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (scratch.rename(saved.path))
            return saved;
        if (!exists(saved.path))
            break;
        saved.path = NumberedFileName::firstFree(folder, fileName);
    }
    saved.error = scratch.errorString();
    scratch.remove();
    return saved;
}
