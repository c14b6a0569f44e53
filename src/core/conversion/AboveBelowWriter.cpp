#include "core/conversion/AboveBelowWriter.h"

#include "core/dictionary/CharClass.h"
#include "core/pinyin/Zhuyin.h"
#include "core/text/Characters.h"
#include "core/text/GbkCodec.h"

namespace {

// Columns a character takes in the output's font: one for ASCII and the pinyin letters of
// GBK row A8 ("ā" A8A1 … "ɡ" A8C0), two for the other two-byte characters (hanzi,
// full-width symbols) and for the hanzi GBK cannot hold; the low half of a surrogate pair
// adds nothing to its high half.
bool isHanziBeyondGbk(char32_t code)
{
    return (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF)
        || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x3FFFF);
}

qsizetype columnsOf(QChar character)
{
    if (character.isLowSurrogate())
        return 0;
    if (character.isHighSurrogate())
        return 2; // every character the layout reads beyond the basic plane is a hanzi
    const auto code = static_cast<quint16>(GbkCodec::code(character.unicode()));
    if (code == 63 && isHanziBeyondGbk(character.unicode()))
        return 2;
    return code >= 0x8000 && (code < 0xA8A1 || code > 0xA8C0) ? 2 : 1;
}

qsizetype columnsOf(QStringView character)
{
    qsizetype total = 0;
    for (const QChar c : character)
        total += columnsOf(c);
    return total;
}

} // namespace

void AboveBelowWriter::write(const Unit &unit, bool endOfText)
{
    switch (unit.kind) {
    case Unit::Kind::LineBreak:
        closeLinePair();
        break;
    case Unit::Kind::Verbatim:
        if (charClass(unit.text.front(), ClassRule::Narrow) == CharClass::Symbol) {
            for (QString *line : {&m_pinyinLine, &m_hanziLine}) {
                *line += unit.text;
                *line += QLatin1Char(' ');
            }
            m_lineWidth += 3;
        } else {
            m_pinyinLine += unit.text;
            m_hanziLine += unit.text;
            m_lineWidth += 1;
        }
        break;
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        addSyllable(unit.text.first(1), unit.first);
        addSyllable(unit.text.sliced(1, 1), unit.second);
        break;
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        addSyllable(unit.text, unit.reading());
        break;
    case Unit::Kind::LongerWord: {
        // Never made by this layout's rule; written syllable by syllable all the same.
        addSyllables(unit.text, unit.syllables);
        break;
    }
    case Unit::Kind::UserWord:
        addSyllables(unit.text, unit.wordReadings);
        break;
    case Unit::Kind::Dropped:
    case Unit::Kind::ListedWord:
        break;
    }
    if (endOfText || m_lineWidth >= kWrapColumns)
        closeLinePair();
}

qsizetype AboveBelowWriter::columns(QStringView line)
{
    qsizetype total = 0;
    for (const QChar c : line)
        total += columnsOf(c);
    return total;
}

QString AboveBelowWriter::centerUnder(QStringView character, qsizetype n)
{
    if (n <= 1)
        return character.toString();
    const qsizetype before = (n - 2) / 2;
    QString centred(before, QLatin1Char(' '));
    centred += character;
    centred += QString(n - before - 1, QLatin1Char(' '));
    return centred;
}

qsizetype AboveBelowWriter::syllableColumns(QStringView syllable)
{
    qsizetype total = syllable.size();
    for (const QChar c : syllable)
        if (Zhuyin::isLetter(c))
            ++total;
    return total;
}

void AboveBelowWriter::addSyllables(QStringView characters, QStringView syllables)
{
    qsizetype i = 0;
    for (QStringView syllable : syllables.tokenize(QLatin1Char(' ')))
        if (i < characters.size()) {
            const QStringView character = characterAt(characters, i);
            addSyllable(character, syllable);
            i += character.size();
        }
}

void AboveBelowWriter::addSyllable(QStringView character, QStringView tablesSyllable)
{
    // A syllable in another style than the tables' is centred over by its own width.
    QStringView syllable = tablesSyllable;
    qsizetype n = syllable.size();
    if (!m_syllables.copies() && !syllable.isEmpty()) {
        m_styled.clear();
        m_syllables.append(m_styled, character.front(), syllable);
        syllable = m_styled;
        n = syllableColumns(syllable);
    }
    if (n == 0) {
        // An empty syllable (an irregular table entry) cannot centre anything: the
        // character stands under blanks as wide as itself, so both lines stay aligned.
        n = columnsOf(character);
        m_pinyinLine += QString(n, QLatin1Char(' '));
        m_hanziLine += character;
        m_hanziLine += QLatin1Char(' ');
    } else {
        m_pinyinLine += syllable;
        m_hanziLine += centerUnder(character, n);
    }
    m_pinyinLine += QLatin1Char(' ');
    m_lineWidth += n + 1;
}

void AboveBelowWriter::closeLinePair()
{
    m_text += m_pinyinLine;
    m_text += QStringLiteral("\r\n");
    m_text += m_hanziLine;
    m_text += QStringLiteral("\r\n");
    m_pinyinLine.clear();
    m_hanziLine.clear();
    m_lineWidth = 0;
}
