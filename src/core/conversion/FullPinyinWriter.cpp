/*
 * Turns resolved units into full-pinyin text. A line break becomes a lone CR, verbatim text passes
 * through unchanged, and each hanzi's syllable goes through writeSyllable, which puts one space
 * before it. m_atLineStart carries across units and chunks: beginChunk sets it, a line break sets
 * it, and any written text clears it.
 */
#include "core/conversion/FullPinyinWriter.h"

#include "core/text/Characters.h"

FullPinyinWriter::FullPinyinWriter(LineStartSpace lineStart)
    : m_lineStart(lineStart)
{
}

void FullPinyinWriter::beginChunk(bool atLineStart)
{
    m_atLineStart = atLineStart;
}

void FullPinyinWriter::write(const Unit &unit, bool)
{
    switch (unit.kind) {
    case Unit::Kind::LineBreak:
        m_text += QLatin1Char('\r'); // the LF consumed with it is not written
        m_atLineStart = true;
        break;
    case Unit::Kind::Verbatim:
        m_text += unit.text;
        m_atLineStart = false;
        break;
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        writeSyllable(unit.text[0], unit.first);
        writeSyllable(unit.text[1], unit.second);
        break;
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        writeSyllable(unit.text.front(), unit.reading());
        break;
    case Unit::Kind::LongerWord:
        writeSyllables(unit.text, unit.syllables);
        break;
    case Unit::Kind::UserWord:
        writeSyllables(unit.text, unit.wordReadings);
        break;
    case Unit::Kind::Dropped:
    case Unit::Kind::ListedWord:
        break;
    }
}

void FullPinyinWriter::writeSyllable(QChar character, QStringView syllable)
{
    // The space is left out only for a line's first syllable under LineStartSpace::Drop, so "中" CR
    // LF "文" gives "zhōnɡ" CR "wén".
    if (!(m_atLineStart && m_lineStart == LineStartSpace::Drop))
        m_text += QLatin1Char(' ');
    m_syllables.append(m_text, character, syllable);
    m_atLineStart = false;
}

void FullPinyinWriter::writeSyllables(QStringView characters, QStringView syllables)
{
    qsizetype i = 0;
    // Each space-separated syllable is paired with the next character. i advances by the length of
    // the view characterAt returns, and syllables beyond the last character get a null QChar.
    for (QStringView syllable : syllables.tokenize(QLatin1Char(' '))) {
        const QStringView character = i < characters.size() ? characterAt(characters, i) : QStringView();
        writeSyllable(character.isEmpty() ? QChar() : character.front(), syllable);
        i += character.size();
    }
}
