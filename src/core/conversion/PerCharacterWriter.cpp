/*
 * Appends every resolved unit to m_text in the per-character layout: each hanzi is followed by its
 * syllable, through m_syllables, and one space. A line break becomes one CR, verbatim text is
 * copied, and dropped and listed-word units write nothing.
 */
#include "core/conversion/PerCharacterWriter.h"

#include "core/text/Characters.h"

void PerCharacterWriter::write(const Unit &unit, bool)
{
    switch (unit.kind) {
    case Unit::Kind::LineBreak:
        writeLineBreak(m_text);
        break;
    case Unit::Kind::Verbatim:
        m_text += unit.text;
        break;
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        // The pair's text is two code units, and each one is written with its own reading, taken
        // from first and second.
        writeCharacter(m_text, unit.text.first(1), unit.first, m_syllables);
        writeCharacter(m_text, unit.text.sliced(1, 1), unit.second, m_syllables);
        break;
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        writeCharacter(m_text, unit.text, unit.reading(), m_syllables);
        break;
    case Unit::Kind::LongerWord:
    case Unit::Kind::UserWord: {
        const QStringView syllables =
            unit.kind == Unit::Kind::UserWord ? QStringView(unit.wordReadings) : unit.syllables;
        qsizetype i = 0;
        // Syllables are handed out in order, one per character, and characterAt keeps a surrogate
        // pair whole; a syllable left over once the text runs out is skipped.
        for (QStringView syllable : syllables.tokenize(QLatin1Char(' ')))
            if (i < unit.text.size()) {
                const QStringView character = characterAt(unit.text, i);
                writeCharacter(m_text, character, syllable, m_syllables);
                i += character.size();
            }
        break;
    }
    case Unit::Kind::Dropped:
    case Unit::Kind::ListedWord:
        break;
    }
}

void PerCharacterWriter::writeLineBreak(QString &out)
{
    out += QLatin1Char('\r'); // the LF consumed with it is not written
}

void PerCharacterWriter::writeCharacter(QString &out, QStringView character, QStringView reading,
                                        const SyllableOutput &syllables)
{
    out += character;
    syllables.append(out, character.front(), reading);
    out += QLatin1Char(' ');
}
