/*
 * Works out a target path for each input, checks every target for clashes, then writes the
 * documents one by one through OutputFile. The first pass only computes paths and returns status 2
 * at the first conflict, before any file is opened. The second pass starts, fills and commits one
 * OutputFile per input and returns status 1 at the first failure; documents committed before that
 * failure stay written.
 */
#include "cli/DocumentOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "cli/OutputFile.h"

namespace {

// Names standard input among the inputs and standard output among the targets.
const QString kStandardStream = QStringLiteral("-");

// Status 2 marks a mistake in the options.
DocumentOutput::Result mistake(const QString &error)
{
    return {2, error};
}

} // namespace

DocumentOutput::Result DocumentOutput::write(const DocumentFormat &format, const DocumentOptions &options,
                                             const QStringList &inputs, QStringList texts, const QString &outputPath,
                                             const Dictionary &dictionary, PinyinStyle style,
                                             const UserReadings *userReadings)
{
    // For example, a format whose suffix is "htm" gives ".htm".
    const QString suffix = QLatin1Char('.') + format.fileSuffix();
    // Only a folder that already exists counts; a name that does not exist yet is taken as a file,
    // so several inputs with it are rejected just below.
    const bool intoFolder = !outputPath.isEmpty() && QFileInfo(outputPath).isDir();
    if (inputs.size() > 1 && !outputPath.isEmpty() && !intoFolder)
        return mistake(QStringLiteral("with several inputs -o names a folder, and %1 is none").arg(outputPath));

    // "-" stands for standard output among the targets.
    QStringList targets;
    QSet<QString> taken;
    // All named inputs are collected first, so a target is checked against later inputs too, not
    // only earlier ones.
    QSet<QString> readFrom;
    for (const QString &input : inputs)
        if (input != kStandardStream)
            readFrom.insert(QFileInfo(input).absoluteFilePath());
    for (const QString &input : inputs) {
        QString target;
        if (input == kStandardStream) {
            if (inputs.size() > 1)
                return mistake(QStringLiteral("standard input has no name for its document: convert it on its own"));
            // Standard input gets a fixed file name inside a folder; otherwise -o names its file,
            // or it goes to standard output.
            target = intoFolder ? QDir(outputPath).filePath(QStringLiteral("音韵星导出文档") + suffix)
                                : (outputPath.isEmpty() ? kStandardStream : outputPath);
        } else if (intoFolder) {
            // completeBaseName drops only the last suffix: "a.b.txt" becomes "a.b" plus the
            // suffix. Both "x/a.txt" and "y/a.txt" map to the same file in the folder, which the
            // taken check rejects.
            target = QDir(outputPath).filePath(QFileInfo(input).completeBaseName() + suffix);
        } else if (!outputPath.isEmpty()) {
            target = outputPath;
        } else {
            const QFileInfo info(input);
            // Beside the input: "lesson.txt" with ".htm" becomes "lesson.htm"; cleanPath drops the
            // "./" that dir() adds.
            target = QDir::cleanPath(info.dir().filePath(info.completeBaseName() + suffix));
        }
        if (target != kStandardStream) {
            const QString absolute = QFileInfo(target).absoluteFilePath();
            // Absolute paths catch an input named two ways; OutputFile is also asked whether
            // writing the target would overwrite any input.
            if (readFrom.contains(absolute) || !OutputFile::inputItWouldOverwrite(target, inputs).isEmpty())
                return mistake(QStringLiteral("the document of %1 would replace the input %2").arg(input, target));
            if (taken.contains(absolute))
                return mistake(QStringLiteral("two inputs would write %1").arg(target));
            taken.insert(absolute);
        }
        targets << target;
    }

    // Each document goes into its file as it is made: a long text's page or document is
    // never held in memory whole.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // One OutputFile per input, committed before the next is started.
        OutputFile out;
        if (!out.start(targets[i]))
            return {1, out.errorText()};
        DocumentContent content;
        content.chinese = texts[i];
        content.dictionary = &dictionary;
        content.userReadings = userReadings;
        content.perRow = options.perRow;
        content.word = options.word;
        content.style = style;
        const bool made = format.write(content, out).ok();
        // Frees this copy of the text as soon as its document is made.
        texts[i] = QString();
        // A failed write with no output error is taken as out of memory; an output error is left
        // for commit() to report.
        if (!made && !out.failed())
            return {1, QStringLiteral("cannot make the document of %1: out of memory").arg(inputs[i])};
        if (!out.commit())
            return {1, out.errorText()};
    }
    return {};
}
