#include "core/study/ToneDigitRule.h"

namespace {

// A piece is the digit and at most three characters before it.
constexpr qsizetype kPieceLength = 4;

// A letter as a key spells it: without its tone mark, ü as v. "ǎ" -> "a", "ü" -> "v",
// "ǚ" -> "v"; other characters stay.
QChar keyLetter(QChar ch)
{
    if (ch == u'ü')
        return u'v';
    const QString parts = ch.decomposition();
    if (parts.size() != 2)
        return ch;
    switch (parts[1].unicode()) {
    case 0x0304:
    case 0x0301:
    case 0x030C:
    case 0x0300:
        return keyLetter(parts[0]);
    default:
        return ch;
    }
}

} // namespace

ToneDigitRule::ToneDigitRule(QStringView toneTable)
{
    // "ang1(āng)": the key up to "(", the marked final up to ")".
    qsizetype at = 0;
    while (at < toneTable.size()) {
        const qsizetype open = toneTable.indexOf(u'(', at);
        if (open < 0)
            break;
        const qsizetype close = toneTable.indexOf(u')', open);
        if (close < 0)
            break;
        const QString key = toneTable.sliced(at, open - at).trimmed().toString();
        const QString marked = toneTable.sliced(open + 1, close - open - 1).toString();
        if (!key.isEmpty() && !m_marked.contains(key))
            m_marked.insert(key, marked);
        at = close + 1;
    }
}

bool ToneDigitRule::isToneDigit(QChar ch)
{
    return ch == u'0' || (ch >= u'1' && ch <= u'4');
}

std::optional<ToneSuffixMatch> ToneDigitRule::matchToneSuffix(QStringView piece) const
{
    for (qsizetype j = qMin(piece.size(), kPieceLength); j >= 2; --j) {
        const QString suffix = piece.last(j).toString();
        const auto found = m_marked.constFind(suffix);
        if (found != m_marked.constEnd())
            return ToneSuffixMatch {suffix, *found};
    }
    return std::nullopt;
}

ToneDigitEdit ToneDigitRule::applyToneDigits(QStringView text, qsizetype caret, QChar digit) const
{
    caret = qBound<qsizetype>(0, caret, text.size());
    if (isToneDigit(digit)) {
        const qsizetype pieceStart = qMax<qsizetype>(0, caret - (kPieceLength - 1));
        // Letters already marked are read unmarked, so a new digit moves the mark instead
        // of adding one: "hǎo" + 4 -> "hào"; a typed ü is v: "nü" + 3 -> "nǚ".
        QString piece;
        for (QChar ch : text.sliced(pieceStart, caret - pieceStart))
            piece += keyLetter(ch);
        piece += digit;
        if (const std::optional<ToneSuffixMatch> match = matchToneSuffix(piece)) {
            const qsizetype letters = match->suffix.size() - 1;
            const qsizetype start = caret - letters;
            return {start, letters, match->marked, start + match->marked.size()};
        }
    }
    return {caret, 0, QString(digit), caret + 1};
}

ToneDigitText ToneDigitRule::convertToneDigits(QStringView text, qsizetype caret) const
{
    caret = qBound<qsizetype>(0, caret, text.size());
    ToneDigitText result;
    result.text.reserve(text.size());
    result.caret = caret;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (isToneDigit(ch)) {
            // The piece is read from what is already converted, as typing would see it.
            const ToneDigitEdit edit = applyToneDigits(result.text, result.text.size(), ch);
            if (edit.removed > 0 || edit.inserted != QString(ch)) {
                result.text.replace(edit.start, edit.removed, edit.inserted);
                // The digit and the letters it replaced shrink to the marked final.
                if (caret > i)
                    result.caret -= edit.removed + 1 - edit.inserted.size();
                continue;
            }
        }
        result.text += ch;
    }
    return result;
}
