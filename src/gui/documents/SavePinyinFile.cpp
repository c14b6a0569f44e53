#include "gui/documents/SavePinyinFile.h"

#include <QDir>
#include <QSaveFile>
#include <QTextEdit>

#include "core/documents/FileNameRules.h"
#include "gui/documents/PinyinBoxContent.h"
#include "gui/shell/MessageBoxes.h"

bool savePinyinFile(const QTextEdit &pinyinBox, const QString &path, const DocumentFormat &entry,
                    MessageBoxes &messageBoxes, QWidget *parent)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const PinyinBoxContent pinyin(pinyinBox);
    DocumentContent content;
    content.pinyin = &pinyin;

    QSaveFile file(path);
    WrittenDocument document;
    const bool written = file.open(QIODevice::WriteOnly)
        && (document = FileNameRules::formatOfPath(path, entry).write(content, file)).ok() && file.commit();
    if (!written) {
        file.cancelWriting();
        messageBoxes.show(parent, QStringLiteral("错误"),
                          QStringLiteral("无法保存文件“%1”：%2").arg(shownPath, file.errorString()),
                          MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return false;
    }
    if (document.utf8Instead)
        messageBoxes.show(
            parent, QStringLiteral("提示"),
            QStringLiteral("拼音中有 GBK 编码无法表示的字符，文件“%1”已保存为 UTF-8 编码（带字节顺序标记）。")
                .arg(shownPath),
            MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    return true;
}
