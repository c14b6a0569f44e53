#include "core/conversion/AboveBelowWriter.h"

#include "core/dictionary/CharClass.h"
#include "core/pinyin/Zhuyin.h"
#include "core/text/GbkCodec.h"

namespace {

// Columns a character takes in the output's font: one for ASCII and the pinyin letters of
// GBK row A8 ("ā" A8A1 … "ɡ" A8C0), two for the other two-byte characters (hanzi,
// full-width symbols).
qsizetype columnsOf(QChar character)
{
    const auto code = static_cast<quint16>(GbkCodec::code(character.unicode()));
    return code >= 0x8000 && (code < 0xA8A1 || code > 0xA8C0) ? 2 : 1;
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
        addSyllable(unit.text[0], unit.first);
        addSyllable(unit.text[1], unit.second);
        break;
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        addSyllable(unit.text.front(), unit.reading());
        break;
    case Unit::Kind::LongerWord: {
        // Never made by this layout's rule; written syllable by syllable all the same.
        qsizetype i = 0;
        for (QStringView syllable : unit.syllables.tokenize(QLatin1Char(' ')))
            if (i < unit.text.size())
                addSyllable(unit.text[i++], syllable);
        break;
    }
    case Unit::Kind::UserWord: {
        qsizetype i = 0;
        for (QStringView syllable : QStringView(unit.wordReadings).tokenize(QLatin1Char(' ')))
            if (i < unit.text.size())
                addSyllable(unit.text[i++], syllable);
        break;
    }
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

QString AboveBelowWriter::centerUnder(QChar character, qsizetype n)
{
    if (n <= 1)
        return QString(character);
    const qsizetype before = (n - 2) / 2;
    return QString(before, QLatin1Char(' ')) + character + QString(n - before - 1, QLatin1Char(' '));
}

qsizetype AboveBelowWriter::syllableColumns(QStringView syllable)
{
    qsizetype total = syllable.size();
    for (const QChar c : syllable)
        if (Zhuyin::isLetter(c))
            ++total;
    return total;
}

void AboveBelowWriter::addSyllable(QChar character, QStringView tablesSyllable)
{
    // A syllable in another style than the tables' is centred over by its own width.
    QStringView syllable = tablesSyllable;
    qsizetype n = syllable.size();
    if (!m_syllables.copies() && !syllable.isEmpty()) {
        m_styled.clear();
        m_syllables.append(m_styled, character, syllable);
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
