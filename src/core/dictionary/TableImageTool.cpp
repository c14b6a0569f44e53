// table-image: writes the image of the tables that the program carries, at build time.
//   table-image OUTPUT char-readings.txt polyphone-readings.txt polyphone-words.txt
//               neutral-tone-words.txt word-list.txt common-chars.txt secondary-chars.txt
//               syllable-index-1.txt syllable-index-2.txt radical-index.txt longer-words.txt
//               context-rules.txt traditional-chars.txt citation-readings.txt
//               rare-char-readings.txt tone-table.txt
// Each table file is UTF-8, in the order of TableImage::Text.
#include <cstdio>

#include <QFile>
#include <QSaveFile>

#include "core/dictionary/TableImage.h"
#include "core/dictionary/TableTexts.h"
#include "core/text/TextDecoding.h"

int main(int argc, char *argv[])
{
    if (argc != 2 + TableImage::kTexts) {
        std::fprintf(stderr, "table-image: an output and %d table files, please\n", TableImage::kTexts);
        return 2;
    }
    QStringList texts;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "table-image: cannot read %s\n", argv[i]);
            return 1;
        }
        const TextDecoding::Result decoded = TextDecoding::utf8(file.readAll());
        if (!decoded.ok()) {
            std::fprintf(stderr, "table-image: %s is not UTF-8 (byte %lld)\n", argv[i],
                         static_cast<long long>(decoded.errorOffset));
            return 1;
        }
        texts << decoded.text;
    }
    TableTexts t;
    t.charReadings = texts[0];
    t.polyphoneReadings = texts[1];
    t.polyphoneWords = texts[2];
    t.neutralToneWords = texts[3];
    t.wordList = texts[4];
    t.commonChars = texts[5];
    t.secondaryChars = texts[6];
    t.syllableIndexFirst = texts[7];
    t.syllableIndexSecond = texts[8];
    t.radicalIndex = texts[9];
    t.longerWords = texts[10];
    t.contextRules = texts[11];
    t.traditionalChars = texts[12];
    t.citationReadings = texts[13];
    t.rareCharReadings = texts[14];
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray image = TableImage::build(t, texts[15]);
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size() || !out.commit()) {
        std::fprintf(stderr, "table-image: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
