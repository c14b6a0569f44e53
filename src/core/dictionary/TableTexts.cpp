#include "core/dictionary/TableTexts.h"

#include <QFile>

namespace {

QString resourceText(const char *name)
{
    QFile file(QStringLiteral(":/tables/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TableTexts TableTexts::embedded()
{
    TableTexts t;
    t.charReadings = resourceText("char-readings.txt");
    t.polyphoneReadings = resourceText("polyphone-readings.txt");
    t.polyphoneWords = resourceText("polyphone-words.txt");
    t.neutralToneWords = resourceText("neutral-tone-words.txt");
    t.wordList = resourceText("word-list.txt");
    t.commonChars = resourceText("common-chars.txt");
    t.secondaryChars = resourceText("secondary-chars.txt");
    t.syllableIndexFirst = resourceText("syllable-index-1.txt");
    t.syllableIndexSecond = resourceText("syllable-index-2.txt");
    t.radicalIndex = resourceText("radical-index.txt");
    return t;
}

QString TableTexts::embeddedToneTable()
{
    return resourceText("tone-table.txt");
}
