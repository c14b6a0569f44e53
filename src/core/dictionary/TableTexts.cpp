#include "core/dictionary/TableTexts.h"

#include <QFile>
#include <QResource>

namespace {

QString resourceText(const char *name)
{
    const QString path = QStringLiteral(":/tables/") + QLatin1String(name);
    // The tables are stored uncompressed: decoded where they lie, without a copy.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QString::fromUtf8(QByteArrayView(resource.data(), resource.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TableTexts TableTexts::embeddedForConversion()
{
    TableTexts t;
    t.charReadings = resourceText("char-readings.txt");
    t.polyphoneReadings = resourceText("polyphone-readings.txt");
    t.polyphoneWords = resourceText("polyphone-words.txt");
    t.neutralToneWords = resourceText("neutral-tone-words.txt");
    t.wordList = resourceText("word-list.txt");
    return t;
}

TableTexts TableTexts::embedded()
{
    TableTexts t = embeddedForConversion();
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
