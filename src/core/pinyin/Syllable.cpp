/*
 * Converts one pinyin syllable between text and a Syllable, which holds its lower-case letters, a
 * tone (0 for neutral) and a capital flag. parse reads tone marks or tone digits. It takes a
 * marked letter through a lookup table, or a letter followed by a combining mark. read adds the
 * Zhuyin form through Zhuyin::letters. write spells the syllable back in the chosen tone style,
 * using markPosition for the mark and the style's g and ü choices. marks() is write with the
 * default style.
 */
#include "core/pinyin/Syllable.h"

#include <array>

#include "core/pinyin/Zhuyin.h"

namespace {

constexpr char16_t kScriptG = 0x0261;
constexpr char16_t kUmlautU = 0x00FC;
constexpr char16_t kCircumflexE = 0x00EA;

// One precomposed letter, the base letter it marks, and its tone from 1 to 4.
struct Marked
{
    char16_t marked;
    char16_t base;
    int tone;
};

// The precomposed letters of the four tones, lower case (upper case: QChar::toLower).
constexpr std::array<Marked, 30> kMarked {{
    {0x0101, 'a', 1},     {0x00E1, 'a', 2},     {0x01CE, 'a', 3},     {0x00E0, 'a', 4},     {0x014D, 'o', 1},
    {0x00F3, 'o', 2},     {0x01D2, 'o', 3},     {0x00F2, 'o', 4},     {0x0113, 'e', 1},     {0x00E9, 'e', 2},
    {0x011B, 'e', 3},     {0x00E8, 'e', 4},     {0x012B, 'i', 1},     {0x00ED, 'i', 2},     {0x01D0, 'i', 3},
    {0x00EC, 'i', 4},     {0x016B, 'u', 1},     {0x00FA, 'u', 2},     {0x01D4, 'u', 3},     {0x00F9, 'u', 4},
    {0x01D6, kUmlautU, 1}, {0x01D8, kUmlautU, 2}, {0x01DA, kUmlautU, 3}, {0x01DC, kUmlautU, 4}, {0x1E3F, 'm', 2},
    {0x0144, 'n', 2},     {0x0148, 'n', 3},     {0x01F9, 'n', 4},     {0x1EBF, kCircumflexE, 2}, {0x1EC1, kCircumflexE, 4},
}};

// Combining marks of the four tones, for the letters without a precomposed form: "m̄".
constexpr std::array<char16_t, 4> kCombining {0x0304, 0x0301, 0x030C, 0x0300};

// Zhuyin's tone marks: the second, third and fourth tones after the syllable, the
// neutral tone's dot before it; the first tone is unmarked.
constexpr char16_t kZhuyinFirst = 0x02C9; // read, never written
// Index 0 is the second tone, so tone t uses index t - 2.
constexpr std::array<char16_t, 3> kZhuyinTones {0x02CA, 0x02C7, 0x02CB};
constexpr char16_t kZhuyinNeutral = 0x02D9;

// The marked letters by code point, for the conversion's speed: kMarkedFrom + i holds
// kMarked's entry + 1 (0: none).
constexpr char16_t kMarkedFrom = 0x00E0;
constexpr std::size_t kMarkedSpan = 0x0200 - kMarkedFrom;
// Built at compile time over U+00E0 to U+01FF. Entries outside that range keep no slot and are
// found by the scan in markedOf. A quint8 holds index + 1 for all 30 entries.
constexpr std::array<quint8, kMarkedSpan> kMarkedIndex = [] {
    std::array<quint8, kMarkedSpan> index {};
    for (std::size_t i = 0; i < kMarked.size(); ++i)
        if (kMarked[i].marked >= kMarkedFrom && kMarked[i].marked < kMarkedFrom + kMarkedSpan)
            index[kMarked[i].marked - kMarkedFrom] = quint8(i + 1);
    return index;
}();

const Marked *markedOf(char16_t c)
{
    // Inside the span the table answers alone: a zero means the character is not a marked letter,
    // and no scan follows.
    if (c >= kMarkedFrom && c < kMarkedFrom + kMarkedSpan) {
        const quint8 i = kMarkedIndex[c - kMarkedFrom];
        return i == 0 ? nullptr : &kMarked[i - 1];
    }
    for (const Marked &m : kMarked)
        if (m.marked == c)
            return &m;
    return nullptr;
}

bool isLetter(char16_t c)
{
    // Only lower case: parse lowers the first character before the check, and later capitals are
    // rejected.
    return (c >= 'a' && c <= 'z') || c == kUmlautU || c == kCircumflexE;
}

enum class VLetter { Letter, Umlaut };

std::optional<Syllable> parse(QStringView text, VLetter v)
{
    Syllable s;
    bool toned = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        int tone = 0;
        // Only the first character may be a capital. QChar::toLower also turns a capital marked
        // letter into the lower-case one that markedOf finds.
        if (i == 0 && QChar::isUpper(c)) {
            s.capital = true;
            c = QChar::toLower(c);
        }
        // The letters always hold ASCII g; write decides later whether to spell it "ɡ" or "g".
        if (c == kScriptG) {
            c = 'g';
        } else if (c == 'v' && v == VLetter::Umlaut) {
            c = kUmlautU;
        } else if (c >= '0' && c <= '5') {
            // A tone digit ends the syllable: "m2", "bei0", "ma5".
            if (toned || i + 1 != text.size() || s.size == 0)
                return std::nullopt;
            // "0" and "5" both read as the neutral tone. A digit after a mark ("mā1"), a digit
            // that is not last, or one with no letter before it ("5") fails.
            s.tone = c == '5' ? 0 : c - '0';
            return s;
        } else if (!isLetter(c)) {
            if (const Marked *m = markedOf(c)) {
                c = m->base;
                tone = m->tone;
            }
            // Not a marked letter: only a combining tone mark after at least one letter is
            // accepted. It sets the tone without adding a letter, so "m" plus U+0304 gives letters
            // "m" and tone 1. Any other character fails.
            if (tone == 0) {
                for (std::size_t t = 0; t < kCombining.size(); ++t)
                    if (kCombining[t] == c && s.size > 0)
                        tone = int(t) + 1;
                if (tone == 0 || toned)
                    return std::nullopt;
                toned = true;
                s.tone = tone;
                continue;
            }
        }
        // A syllable takes one tone: "mǎā" fails at its second mark.
        if (tone != 0) {
            if (toned)
                return std::nullopt;
            toned = true;
            s.tone = tone;
        }
        // Fails when the character is not a letter after mapping, or is a capital past the first
        // place, or when the letters are already full.
        if (!isLetter(c) || (QChar::isUpper(c) && i > 0) || s.size == Syllable::kMaxLetters)
            return std::nullopt;
        s.letters[s.size++] = c;
    }
    // Empty text gives no syllable; a lone combining mark already failed above.
    if (s.size == 0)
        return std::nullopt;
    return s;
}

// Where the tone mark goes: on a or e, on the o of ou, else on the last vowel; a syllable
// without a vowel marks its m or n ("ḿ", "hm̀", "ǹg").
qsizetype markPosition(QStringView letters)
{
    // The examples "zhou", "liu" and "hm": no a, e or ê in any of them, so "zhou" is marked on the
    // o of "ou" as zhōu. Without that rule the last vowel would give zhoū. "liu" is marked on its
    // last vowel as liú. "hm" is marked on its m. When no letter qualifies, -1 matches no place
    // and the tone goes unwritten.
    for (const char16_t first : {char16_t('a'), char16_t('e'), kCircumflexE})
        if (const qsizetype at = letters.indexOf(QChar(first)); at >= 0)
            return at;
    if (const qsizetype at = letters.indexOf(u"ou"); at >= 0)
        return at;
    for (qsizetype i = letters.size() - 1; i >= 0; --i)
        if (QStringView(u"iouü").contains(letters[i]))
            return i;
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (letters[i] == QLatin1Char('m') || letters[i] == QLatin1Char('n'))
            return i;
    return -1;
}

void appendMarked(QString &out, char16_t letter, int tone)
{
    // A precomposed letter is used when the table has one; otherwise the base letter gets the
    // combining mark, as m with tone 1. The tone must be 1 to 4 here.
    for (const Marked &m : kMarked)
        if (m.base == letter && m.tone == tone) {
            out += QChar(m.marked);
            return;
        }
    out += QChar(letter);
    out += QChar(kCombining[tone - 1]);
}

// The letters as the style spells them: "ɡ" or "g", "ü" or "v", a capital first.
void appendLetters(QString &out, const Syllable &s, PinyinStyle style)
{
    const qsizetype start = out.size();
    const bool asciiG = style.writesAsciiG();
    const bool v = style.writesV();
    for (qsizetype i = 0; i < s.size; ++i) {
        const char16_t c = s.letters[i];
        // A capital first g is written as ASCII g, so the upcase below gives "G".
        if (c == 'g')
            out += QChar(asciiG || (s.capital && i == 0) ? char16_t('g') : kScriptG);
        else if (c == kUmlautU && v)
            out += QLatin1Char('v');
        else
            out += QChar(c);
    }
    // The guard keeps an empty syllable from indexing past the end of out.
    if (s.capital && out.size() > start)
        out[start] = out[start].toUpper();
}

} // namespace

std::optional<Syllable> Syllable::fromMarks(QStringView text)
{
    // Here 'v' stays a plain letter, so "lv" reads as letters l and v.
    return parse(text, VLetter::Letter);
}

std::optional<Syllable> Syllable::read(QStringView text, PinyinStyle style)
{
    switch (style.tones) {
    case ToneStyle::Marks:
        return parse(text, VLetter::Letter);
    case ToneStyle::Numbers:
    case ToneStyle::None: {
        std::optional<Syllable> s = parse(text, VLetter::Umlaut);
        // parse accepts "ma3", so the None style rejects a trailing digit here. An empty text has
        // already failed in parse, so back() is never reached for it.
        if (s && style.tones == ToneStyle::None && QChar(text.back()).isDigit())
            return std::nullopt;
        return s;
    }
    case ToneStyle::Zhuyin:
        break;
    }
    // The first tone is the default; a leading dot makes the tone neutral, and a trailing mark
    // sets tones 2 to 4. An explicit first-tone mark is removed as well, but never written back.
    Syllable s;
    s.tone = 1;
    if (text.startsWith(QChar(kZhuyinNeutral))) {
        s.tone = 0;
        text = text.sliced(1);
    } else if (!text.isEmpty()) {
        const char16_t last = text.back().unicode();
        for (std::size_t t = 0; t < kZhuyinTones.size(); ++t)
            if (kZhuyinTones[t] == last)
                s.tone = int(t) + 2;
        if (s.tone > 1 || last == kZhuyinFirst)
            text.chop(1);
    }
    const std::optional<QString> letters = Zhuyin::letters(text);
    // A syllable read from Zhuyin keeps capital false.
    if (!letters || letters->size() > kMaxLetters)
        return std::nullopt;
    for (const QChar c : *letters)
        s.letters[s.size++] = c.unicode();
    return s;
}

bool Syllable::write(QString &out, PinyinStyle style) const
{
    switch (style.tones) {
    case ToneStyle::Marks: {
        const qsizetype start = out.size();
        // A neutral tone puts no mark anywhere.
        const qsizetype at = tone == 0 ? -1 : markPosition(text());
        for (qsizetype i = 0; i < size; ++i) {
            if (i == at)
                appendMarked(out, letters[i], tone);
            else if (letters[i] == 'g')
                out += QChar(style.writesAsciiG() || (capital && i == 0) ? char16_t('g') : kScriptG);
            else
                out += QChar(letters[i]);
        }
        // The upcase also applies to a marked first letter: "ā" becomes "Ā".
        if (capital)
            out[start] = out[start].toUpper();
        return true;
    }
    case ToneStyle::Numbers:
        appendLetters(out, *this, style);
        // The neutral tone is 5, so that every syllable ends in its digit (ma5).
        out += QChar(char16_t('0' + (tone == 0 ? 5 : tone)));
        return true;
    case ToneStyle::None:
        appendLetters(out, *this, style);
        return true;
    case ToneStyle::Zhuyin:
        break;
    }
    const qsizetype start = out.size();
    if (tone == 0)
        out += QChar(kZhuyinNeutral);
    // When Zhuyin::append fails, out is cut back to its old size, so neither the dot nor any
    // letters are left behind; only this path returns false.
    if (!Zhuyin::append(out, text())) {
        out.truncate(start);
        return false;
    }
    if (tone >= 2)
        out += QChar(kZhuyinTones[std::size_t(tone - 2)]);
    return true;
}

QString Syllable::marks() const
{
    QString out;
    // The default style writes the tables' form: letters "zhong" with tone 1 give "zhōnɡ".
    write(out, PinyinStyle {});
    return out;
}
