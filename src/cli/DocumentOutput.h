#pragma once

#include <QString>
#include <QStringList>

#include "cli/DocumentOptions.h"
#include "core/pinyin/PinyinStyle.h"

class Dictionary;
class UserReadings;

// Writes the document of each input in a format made of the Chinese text (the page, the
// Word document). A named input's document goes
// beside it (lesson.txt -> lesson.htm or lesson.docx), or into the folder that -o names;
// with a single input -o may also name the file itself. Standard input's document goes to
// standard output unless -o names a file or folder.
class DocumentOutput final
{
public:
    struct Result
    {
        int status = 0; // 0 done, 1 a document could not be written, 2 a mistake in the options
        QString error; // one line, for status 1 and 2
    };

    // Works out every output path before anything is written, so that a clash (two inputs
    // giving one name, a document that would replace an input) writes nothing.
    // inputs are the names as given ("-" is standard input); texts their contents, in order.
    static Result write(const DocumentFormat &format, const DocumentOptions &options, const QStringList &inputs,
                        QStringList texts, const QString &outputPath, const Dictionary &dictionary,
                        PinyinStyle style = {}, const UserReadings *userReadings = nullptr);
};
