/*
 * Reads and writes the user's readings file line by line. parse() keeps every line as a Line
 * holding its text and either a parsed entry, a BadLine, or neither for comments and blanks.
 * parseEntry() splits a line into fields, checks the word and turns each typed syllable into the
 * tables' form with normalisedSyllable(). set() and remove() change only entry lines, so toText()
 * writes every other line back as it was read.
 */
#include "core/dictionary/UserReadingsText.h"

#include <QStringList>

#include "core/dictionary/CharClass.h"
#include "core/study/ToneDigitRule.h"
#include "core/text/Characters.h"

namespace {

constexpr char16_t kScriptG = 0x0261; // "ɡ", the g of the tables

// These are the combining macron, acute, caron and grave, the four tone marks of pinyin.
bool isToneMark(char16_t mark)
{
    return mark == 0x0304 || mark == 0x0301 || mark == 0x030C || mark == 0x0300;
}

// Whether a character can stand in a syllable: an ASCII letter, alone or with a tone mark,
// ü and ê (with a tone mark too), "ɡ". Counts the tone marks it carries into marks.
bool isSyllableLetter(QChar ch, int &marks)
{
    if (ch.unicode() == kScriptG)
        return true;
    QChar base = ch;
    // The loop peels one combining mark per step. For ǜ it first gets ü plus grave, which counts
    // one mark, then u plus diaeresis, then u, which has no decomposition, so the loop ends.
    for (QString parts = ch.decomposition(); !parts.isEmpty(); parts = base.decomposition()) {
        if (parts.size() != 2)
            return false;
        const char16_t mark = parts[1].unicode();
        if (isToneMark(mark))
            ++marks;
        else if (!((mark == 0x0308 && (parts[0] == u'u' || parts[0] == u'U'))
                   || (mark == 0x0302 && (parts[0] == u'e' || parts[0] == u'E'))))
            return false;
        base = parts[0];
    }
    return base.unicode() < 0x80 && base.isLetter();
}

// A hanzi beyond the basic plane: the CJK extensions B to I and the compatibility
// supplement. The conversion looks them up like any other hanzi.
bool isHanziBeyondBasicPlane(char32_t code)
{
    return (code >= 0x20000 && code <= 0x323AF) || (code >= 0x2EBF0 && code <= 0x2EE5F)
        || (code >= 0x2F800 && code <= 0x2FA1F);
}

bool isHanzi(QStringView character)
{
    if (character.size() == 2)
        return isHanziBeyondBasicPlane(QChar::surrogateToUcs4(character[0], character[1]));
    // A single unit must not be a lone surrogate and must fall in CharClass::Other.
    return !character[0].isSurrogate() && charClass(character[0]) == CharClass::Other;
}

bool isSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// Splits on runs of spaces and tabs and drops empty fields: "  银行\tyín  hánɡ " gives 银行, yín,
// hánɡ.
QList<QStringView> fields(QStringView line)
{
    QList<QStringView> result;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start)
            result.append(line.sliced(start, i - start));
    }
    return result;
}

bool isCommentOrBlank(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    // Any leading whitespace is ignored, so an indented "#" line is still a comment.
    return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

} // namespace

std::optional<QString> UserReadingsText::normalisedSyllable(QStringView typed, const ToneDigitRule &rule)
{
    if (typed.isEmpty())
        return std::nullopt;
    QString syllable = typed.toString();
    // "v" stands for ü, the tables' ɡ for g: the tone-digit rule reads plain letters.
    syllable.replace(QChar(kScriptG), u'g');
    // Both spellings of the neutral tone become 0 before the rule sees them, so "ma5" and "ma0"
    // give the same result.
    if (syllable.back() == u'5')
        syllable.back() = u'0';
    if (ToneDigitRule::isToneDigit(syllable.back())) {
        syllable = rule.convertToneDigits(syllable, syllable.size()).text;
        // A digit still at the end means the rule could not turn it into a mark.
        if (ToneDigitRule::isToneDigit(syllable.back()))
            return std::nullopt;
    }
    syllable.replace(u'v', u'ü');
    syllable.replace(u'V', u'Ü');
    syllable.replace(u'g', QChar(kScriptG));
    // Composing turns a typed letter plus combining mark into one precomposed letter. A mark with
    // no precomposed form stays on its own, and isSyllableLetter() then rejects it.
    syllable = syllable.normalized(QString::NormalizationForm_C);
    int marks = 0;
    for (const QChar ch : std::as_const(syllable))
        if (!isSyllableLetter(ch, marks))
            return std::nullopt;
    // Only tone marks are counted; the diaeresis of ü and the circumflex of ê are not.
    if (marks > 1)
        return std::nullopt;
    return syllable;
}

std::optional<UserReading> UserReadingsText::parseEntry(QStringView line, const ToneDigitRule &rule, Problem *problem,
                                                        QString *detail)
{
    const auto fail = [&](Problem why, QStringView what = {}) -> std::optional<UserReading> {
        if (problem)
            *problem = why;
        if (detail)
            *detail = what.toString();
        return std::nullopt;
    };
    const QList<QStringView> parts = fields(line);
    if (parts.size() < 2)
        return fail(Problem::NoSyllables);
    const QStringView word = parts.front();
    // i moves by the size of each character view, so a two-unit character is checked whole.
    for (qsizetype i = 0; i < word.size();) {
        const QStringView character = characterAt(word, i);
        if (!isHanzi(character))
            return fail(Problem::NotHanzi);
        i += character.size();
    }
    // The count is checked before any syllable, so "银行 yín" is SyllableCount even when its one
    // syllable is bad.
    if (parts.size() - 1 != characterCount(word))
        return fail(Problem::SyllableCount);
    QStringList syllables;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const auto syllable = normalisedSyllable(parts[i], rule);
        if (!syllable)
            return fail(Problem::BadSyllable, parts[i]);
        syllables.append(*syllable);
    }
    // Syllables are joined with single spaces, so tabs and repeated spaces in the line are not
    // kept.
    return UserReading {word.toString(), syllables.join(u' ')};
}

QString UserReadingsText::formatEntry(const UserReading &entry)
{
    return entry.word + u' ' + entry.syllables;
}

UserReadingsText UserReadingsText::parse(QStringView text, const ToneDigitRule &rule)
{
    UserReadingsText result;
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    // Only one final LF is dropped, so a file ending in a newline gets no empty last line, while
    // blank lines inside the text are kept.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return result;
    qsizetype number = 0;
    for (QStringView line : text.tokenize(u'\n')) {
        ++number;
        // The CR is not kept in the line's text, so toText() writes LF line ends only.
        if (line.endsWith(u'\r'))
            line.chop(1);
        Line kept {line.toString(), std::nullopt, std::nullopt};
        if (!isCommentOrBlank(line)) {
            Problem problem = Problem::NoSyllables;
            QString detail;
            kept.entry = parseEntry(line, rule, &problem, &detail);
            if (!kept.entry)
                kept.bad = BadLine {number, kept.text, problem, detail};
        }
        result.m_lines.append(std::move(kept));
    }
    return result;
}

QString UserReadingsText::toText() const
{
    QString text;
    for (const Line &line : m_lines) {
        text += line.text;
        text += u'\n';
    }
    return text;
}

QList<UserReading> UserReadingsText::entries() const
{
    QList<UserReading> result;
    result.reserve(m_lines.size());
    for (const Line &line : m_lines)
        if (line.entry)
            result.append(*line.entry);
    return result;
}

qsizetype UserReadingsText::entryCount() const
{
    return std::count_if(m_lines.cbegin(), m_lines.cend(), [](const Line &line) { return line.entry.has_value(); });
}

QList<UserReadingsText::BadLine> UserReadingsText::badLines() const
{
    QList<BadLine> result;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].bad) {
            BadLine bad = *m_lines[i].bad;
            bad.lineNumber = i + 1; // where it stands now, after lines set or removed above it
            result.append(bad);
        }
    return result;
}

std::optional<UserReading> UserReadingsText::find(QStringView word) const
{
    // The search runs from the end, so of two lines for one word the later one is found, as
    // UserReadings also takes it.
    for (auto line = m_lines.crbegin(); line != m_lines.crend(); ++line)
        if (line->entry && line->entry->word == word)
            return line->entry;
    return std::nullopt;
}

void UserReadingsText::set(const UserReading &entry)
{
    bool placed = false;
    for (qsizetype i = 0; i < m_lines.size();) {
        Line &line = m_lines[i];
        if (line.entry && line.entry->word == entry.word) {
            // Later lines of the word are removed without advancing i, because removeAt() shifts
            // the next line into place i.
            if (placed) {
                m_lines.removeAt(i);
                continue;
            }
            // The replaced line gets the formatted text, so the user's own spelling of that line,
            // such as "hang2", is not kept.
            line = Line {formatEntry(entry), entry, std::nullopt};
            placed = true;
        }
        ++i;
    }
    if (!placed)
        m_lines.append(Line {formatEntry(entry), entry, std::nullopt});
}

bool UserReadingsText::remove(QStringView word)
{
    // Only entry lines match, so a bad line that names the word stays in the text.
    return m_lines.removeIf([word](const Line &line) { return line.entry && line.entry->word == word; }) > 0;
}
