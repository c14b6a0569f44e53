#include "core/conversion/FullPinyinWriter.h"

void FullPinyinWriter::write(const Unit &unit, bool)
{
    switch (unit.kind) {
    case Unit::Kind::LineBreak:
        m_text += QLatin1Char('\r'); // the LF consumed with it is not written
        break;
    case Unit::Kind::Verbatim:
        m_text += unit.text;
        break;
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        m_text += QLatin1Char(' ');
        m_text += unit.first;
        m_text += QLatin1Char(' ');
        m_text += unit.second;
        break;
    case Unit::Kind::Chosen:
    case Unit::Kind::Single:
        m_text += QLatin1Char(' ');
        m_text += unit.reading();
        break;
    case Unit::Kind::Dropped:
    case Unit::Kind::ListedWord:
        break;
    }
}
