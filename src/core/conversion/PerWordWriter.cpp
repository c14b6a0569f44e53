#include "core/conversion/PerWordWriter.h"

#include "core/conversion/PerCharacterWriter.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/Characters.h"

PerWordWriter::PerWordWriter(const Dictionary &dictionary)
    : m_dictionary(dictionary)
{
}

void PerWordWriter::write(const Unit &unit, bool)
{
    switch (unit.kind) {
    case Unit::Kind::LineBreak:
        PerCharacterWriter::writeLineBreak(m_text);
        break;
    case Unit::Kind::Verbatim:
        m_text += unit.text;
        break;
    case Unit::Kind::ListedWord:
        // A listed word takes each character's reading as the modes read it inside the
        // word; one without a reading stays in the word and adds no syllable.
        m_text += unit.text;
        writeJoined(unit.text, unit.wordReadings);
        m_text += QLatin1Char(' ');
        break;
    case Unit::Kind::LongerWord:
        // Like a listed word, with the longer word's own syllables.
        m_text += unit.text;
        writeJoined(unit.text, unit.syllables);
        m_text += QLatin1Char(' ');
        break;
    case Unit::Kind::UserWord:
        // A character of the user's readings reads as a character; a word as a word.
        if (characterAt(unit.text, 0).size() == unit.text.size()) {
            PerCharacterWriter::writeCharacter(m_text, unit.text, unit.wordReadings, m_syllables);
            break;
        }
        m_text += unit.text;
        writeJoined(unit.text, unit.wordReadings);
        m_text += QLatin1Char(' ');
        break;
    case Unit::Kind::WordPair:
        PerCharacterWriter::writeCharacter(m_text, unit.text.first(1), unit.first, m_syllables);
        PerCharacterWriter::writeCharacter(m_text, unit.text.sliced(1, 1), unit.second, m_syllables);
        break;
    case Unit::Kind::NeutralPair: {
        // The word, then its entry's text up to the "○" with every space removed.
        m_text += unit.text;
        // A Traditional word finds the entry of its Simplified form.
        const QChar key[2] = {m_dictionary.simplifiedOf(unit.text[0]), m_dictionary.simplifiedOf(unit.text[1])};
        if (const auto entry = m_dictionary.neutralEntryText(QStringView(key, 2)))
            writeJoined(unit.text, *entry);
        m_text += QLatin1Char(' ');
        break;
    }
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        PerCharacterWriter::writeCharacter(m_text, unit.text, unit.reading(), m_syllables);
        break;
    case Unit::Kind::Dropped:
        break;
    }
}

void PerWordWriter::writeJoined(QStringView characters, QStringView syllables)
{
    if (m_syllables.copies()) {
        for (QChar c : syllables)
            if (c != QLatin1Char(' '))
                m_text += c;
        return;
    }
    m_syllables.appendJoined(m_text, characters, syllables);
}
