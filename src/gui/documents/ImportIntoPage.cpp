#include "gui/documents/ImportIntoPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextEdit>

#include "core/documents/ImportedFile.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/documents/ImportReading.h"
#include "gui/documents/RichTextBox.h"
#include "gui/shell/MessageBoxes.h"

namespace {

// How often the window looks whether the reading has ended, between its events.
constexpr int kPollMs = 10;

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

bool importIntoPage(const QString &path, QTextEdit &box, MessageBoxes &messageBoxes, QWidget *parent,
                    GuiExportHost *progress)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString &reason) {
        messageBoxes.show(parent, QStringLiteral("错误"), QStringLiteral("无法导入文件“%1”：%2").arg(shownPath, reason),
                          MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return false;
    };
    if (QFileInfo(path).isDir())
        return refuse(QStringLiteral("这是一个文件夹。"));

    // The file is read, and the box's new document made, on a thread of their own; the
    // window meanwhile draws the strip and answers 停止, typing and painting.
    ImportReading reading(path, box);
    const QPointer<QTextEdit> stillThere(&box);
    bool stopped = false;
    if (progress)
        progress->begin();
    while (!reading.waitForFinished(kPollMs)) {
        if (!progress)
            continue;
        progress->reportProgress(reading.progress(), ImportReading::kProgressScale);
        if (!progress->keepWaiting()) {
            stopped = true;
            break;
        }
    }
    if (progress)
        progress->end();
    // The events that ran may have closed the window with its box.
    if (stopped || !stillThere)
        return false;

    if (!reading.systemError().isEmpty())
        return refuse(reading.systemError());
    if (!reading.ok()) {
        ImportedFile problem;
        problem.error = reading.error();
        problem.errorOffset = reading.errorOffset();
        return refuse(problemOf(problem, reading.fileSize()));
    }
    RichTextBox::adopt(box, reading.takeDocument());
    if (reading.formatsLeftOut())
        messageBoxes.show(
            parent, QStringLiteral("导入"),
            QStringLiteral("文件“%1”的格式变化太多（%2 处），为了让窗口随时响应，只导入了文字，没有导入格式。")
                .arg(shownPath)
                .arg(reading.formatRanges()),
            MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    return true;
}
