/*
 * Writes the pinyin through QSaveFile in the format FileNameRules picks from the path and the menu
 * entry. It then shows a message box for a failure, or for a count of characters that were
 * replaced.
 */
#include "gui/documents/SavePinyinFile.h"

#include <QDir>
#include <QSaveFile>

#include "core/documents/FileNameRules.h"
#include "gui/shell/MessageBoxes.h"

bool savePinyinFile(const PinyinContent &pinyin, const QString &path, const DocumentFormat &entry,
                    TextFile::Choice encoding, MessageBoxes &messageBoxes, QWidget *parent)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    DocumentContent content;
    content.pinyin = &pinyin;
    content.textEncoding = encoding;

    QSaveFile file(path);
    WrittenDocument document;
    // The && chain stops at the first failing step: a failed open skips the write, and a failed
    // write skips the commit. So document.replaced is read only after all three steps succeeded.
    const bool written = file.open(QIODevice::WriteOnly)
        && (document = FileNameRules::formatOfPath(path, entry).write(content, file)).ok() && file.commit();
    if (!written) {
        // Dropping the temporary file leaves any existing file at path as it was.
        file.cancelWriting();
        messageBoxes.show(parent, QStringLiteral("错误"),
                          QStringLiteral("无法保存文件“%1”：%2").arg(shownPath, file.errorString()),
                          MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return false;
    }
    if (document.replaced > 0)
        messageBoxes.show(parent, QStringLiteral("提示"),
                          QStringLiteral("文件“%1”已保存为 GBK 编码，其中 %2 个 GBK 无法表示的字符写成了“?”。"
                                         "要保留这些字符，请保存为 UTF-8 编码。")
                              .arg(shownPath)
                              .arg(document.replaced),
                          MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    return true;
}
