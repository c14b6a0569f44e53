#include "gui/documents/ImportIntoPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

#include "core/documents/ImportedFile.h"
#include "gui/documents/RichTextBox.h"
#include "gui/shell/MessageBoxes.h"

namespace {

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

QString problemOf(const ImportedFile &file, qint64 size)
{
    switch (file.error) {
    case ImportedFile::Error::None:
        break;
    case ImportedFile::Error::TooLarge:
        return QStringLiteral("文件有 %1 MB，只能导入不超过 %2 MB 的文件。")
            .arg(megabytes(size))
            .arg(TextFile::kMaxBytes / (1024 * 1024));
    case ImportedFile::Error::Binary:
        // "第 N 字节" counts from 1: the offset of the first byte is 0.
        return QStringLiteral("这不是文本文件（第 %1 字节是空字符）。").arg(file.errorOffset + 1);
    case ImportedFile::Error::NotText:
        return QStringLiteral("这既不是 UTF-8 也不是 GBK 编码的文本（第 %1 字节无效）。").arg(file.errorOffset + 1);
    case ImportedFile::Error::RtfTruncated:
        // The offset is the file's size here: it ends after that many bytes.
        return QStringLiteral("RTF 文件不完整：文件在第 %1 字节结束时，还有未结束的组。").arg(file.errorOffset);
    case ImportedFile::Error::RtfTooDeep:
        return QStringLiteral("RTF 文件的组嵌套超过 %1 层（第 %2 字节）。")
            .arg(RtfReader::kMaxDepth)
            .arg(file.errorOffset + 1);
    }
    return {};
}

} // namespace

bool importIntoPage(const QString &path, QTextEdit &box, MessageBoxes &messageBoxes, QWidget *parent)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString &reason) {
        messageBoxes.show(parent, QStringLiteral("错误"), QStringLiteral("无法导入文件“%1”：%2").arg(shownPath, reason),
                          MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return false;
    };

    QFile file(path);
    if (QFileInfo(path).isDir())
        return refuse(QStringLiteral("这是一个文件夹。"));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // Never more than the limit and one byte is read, whatever the file claims to be.
    const qint64 size = file.size();
    if (size > TextFile::kMaxBytes) {
        ImportedFile tooLarge;
        tooLarge.error = ImportedFile::Error::TooLarge;
        return refuse(problemOf(tooLarge, size));
    }
    const QByteArray bytes = file.read(TextFile::kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    file.close();

    const ImportedFile imported = ImportedFile::fromBytes(bytes);
    if (!imported.ok())
        return refuse(problemOf(imported, bytes.size()));
    if (imported.kind == ImportedFile::Kind::Rtf)
        RichTextBox::load(box, imported.document);
    else
        RichTextBox::loadPlainText(box, imported.text);
    return true;
}
