#include "cli/DocumentOutput.h"

#include <cstdio>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>


namespace {

const QString kStandardStream = QStringLiteral("-");

DocumentOutput::Result mistake(const QString &error)
{
    return {2, error};
}

} // namespace

DocumentOutput::Result DocumentOutput::write(const DocumentFormat &format, const DocumentOptions &options,
                                             const QStringList &inputs, QStringList texts, const QString &outputPath,
                                             const Dictionary &dictionary)
{
    const QString suffix = QLatin1Char('.') + format.fileSuffix();
    const bool intoFolder = !outputPath.isEmpty() && QFileInfo(outputPath).isDir();
    if (inputs.size() > 1 && !outputPath.isEmpty() && !intoFolder)
        return mistake(QStringLiteral("with several inputs -o names a folder, and %1 is none").arg(outputPath));

    // "-" stands for standard output among the targets.
    QStringList targets;
    QSet<QString> taken;
    QSet<QString> readFrom;
    for (const QString &input : inputs)
        if (input != kStandardStream)
            readFrom.insert(QFileInfo(input).absoluteFilePath());
    for (const QString &input : inputs) {
        QString target;
        if (input == kStandardStream) {
            if (inputs.size() > 1)
                return mistake(QStringLiteral("standard input has no name for its document: convert it on its own"));
            target = intoFolder ? QDir(outputPath).filePath(QStringLiteral("音韵星导出文档") + suffix)
                                : (outputPath.isEmpty() ? kStandardStream : outputPath);
        } else if (intoFolder) {
            target = QDir(outputPath).filePath(QFileInfo(input).completeBaseName() + suffix);
        } else if (!outputPath.isEmpty()) {
            target = outputPath;
        } else {
            const QFileInfo info(input);
            target = QDir::cleanPath(info.dir().filePath(info.completeBaseName() + suffix));
        }
        if (target != kStandardStream) {
            const QString absolute = QFileInfo(target).absoluteFilePath();
            if (readFrom.contains(absolute))
                return mistake(QStringLiteral("the document of %1 would replace the input %2").arg(input, target));
            if (taken.contains(absolute))
                return mistake(QStringLiteral("two inputs would write %1").arg(target));
            taken.insert(absolute);
        }
        targets << target;
    }

    for (qsizetype i = 0; i < inputs.size(); ++i) {
        DocumentContent content;
        content.chinese = texts[i];
        content.dictionary = &dictionary;
        content.perRow = options.perRow;
        content.word = options.word;

        // Made whole first: the zip of a Word document closes the device it is written into,
        // and a pipe cannot go back to finish a zip's entries.
        QBuffer document;
        document.open(QIODevice::WriteOnly);
        if (!format.write(content, document).ok())
            return {1, QStringLiteral("cannot make the document of %1: out of memory").arg(inputs[i])};
        const QByteArray &bytes = document.data();
        if (targets[i] == kStandardStream) {
            QFile out;
            if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
                return {1, QStringLiteral("cannot write the output: %1").arg(out.errorString())};
        } else {
            QSaveFile file(targets[i]);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                return {1, QStringLiteral("cannot write %1: %2").arg(targets[i], file.errorString())};
        }
        texts[i].clear();
    }
    return {};
}
