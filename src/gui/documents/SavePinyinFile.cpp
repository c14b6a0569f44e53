#include "gui/documents/SavePinyinFile.h"

#include <QDir>
#include <QSaveFile>
#include <QTextEdit>

#include "core/documents/FileNameRules.h"
#include "core/documents/RtfWriter.h"
#include "core/documents/TextFile.h"
#include "gui/documents/RichTextBox.h"
#include "gui/shell/MessageBoxes.h"

bool savePinyinFile(const QTextEdit &pinyinBox, const QString &path, DocumentFormat entry, MessageBoxes &messageBoxes,
                    QWidget *parent)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    QByteArray bytes;
    bool utf8 = false;
    if (FileNameRules::formatOfPath(path, entry) == DocumentFormat::Text) {
        TextFile::Encoded encoded = TextFile::encode(pinyinBox.toPlainText());
        utf8 = encoded.encoding != TextDecoding::Encoding::Gbk;
        bytes = std::move(encoded.bytes);
    } else {
        bytes = RtfWriter::write(RichTextBox::documentOf(pinyinBox));
    }

    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        file.cancelWriting();
        messageBoxes.show(parent, QStringLiteral("错误"),
                          QStringLiteral("无法保存文件“%1”：%2").arg(shownPath, file.errorString()),
                          MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return false;
    }
    if (utf8)
        messageBoxes.show(
            parent, QStringLiteral("提示"),
            QStringLiteral("拼音中有 GBK 编码无法表示的字符，文件“%1”已保存为 UTF-8 编码（带字节顺序标记）。")
                .arg(shownPath),
            MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    return true;
}
