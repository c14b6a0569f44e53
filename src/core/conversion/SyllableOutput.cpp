/*
 * Implements the two out-of-line paths of SyllableOutput: spreading a word's space-separated
 * syllables over its characters, and, when all readings are asked, writing the chosen syllable
 * followed by the polyphone table's other readings, each after a slash.
 */
#include "core/conversion/SyllableOutput.h"

#include "core/dictionary/Dictionary.h"
#include "core/text/Characters.h"

SyllableOutput::SyllableOutput(PinyinStyle style, const Dictionary &dictionary)
    : m_styler(style)
    , m_dictionary(&dictionary)
    , m_allReadings(style.readings == PolyphoneReadings::All)
    , m_copies(m_styler.copies() && !m_allReadings)
{
}

void SyllableOutput::appendJoined(QString &out, QStringView characters, QStringView syllables) const
{
    qsizetype i = 0;
    // i advances past the view that characterAt gives, and by one when there are more syllables
    // than characters, so each extra syllable is appended with a null character.
    for (QStringView syllable : syllables.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringView character = i < characters.size() ? characterAt(characters, i) : QStringView();
        append(out, character.isEmpty() ? QChar() : character.front(), syllable);
        i += qMax<qsizetype>(character.size(), 1);
    }
}

void SyllableOutput::appendStyled(QString &out, QChar character, QStringView syllable) const
{
    m_styler.append(out, syllable);
    if (!m_allReadings || syllable.isEmpty() || !m_dictionary)
        return;
    // The lookup uses the Simplified form, so a Traditional character finds the same polyphone
    // readings as its Simplified one.
    const QList<QStringView> readings = m_dictionary->findPolyphoneReadings(m_dictionary->simplifiedOf(character));
    if (readings.isEmpty())
        return;
    // The polyphone table writes an ASCII g; the chosen reading the tables' "ɡ".
    QString chosen = syllable.toString();
    chosen.replace(QChar(0x0261), QLatin1Char('g'));
    // For 行 with "hánɡ", chosen becomes "háng", the table's "háng" is skipped and "/xínɡ" is
    // written.
    for (const QStringView reading : readings) {
        if (reading == chosen)
            continue;
        QString withG = reading.toString();
        withG.replace(QLatin1Char('g'), QChar(0x0261));
        out += QLatin1Char('/');
        m_styler.append(out, withG);
    }
}
