/*
 * Parses RTF bytes into a RichDocument in one pass. run() walks the bytes: braces push and pop
 * copies of GroupState, control words go through a sorted keyword table, and plain bytes collect
 * in a buffer. That buffer is decoded in the current font's code page when a control word, a group
 * edge or a character forces a flush. Decoded text reaches appendText, which either builds the
 * name of the font table entry being read or extends the last run of the last paragraph, opening a
 * new run only when the worked-out CharFormat differs. Font and colour tables are gathered along
 * the way and read through codePage() and currentFormat(), whose results stay cached until
 * formatChanged() or a group edge clears them.
 */
#include "core/documents/RtfReader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <QHash>

#include "core/text/CodePageDecoder.h"

namespace {

// Where the text of the current group goes. Each group starts with its parent's destination and
// may change it with a destination keyword or \*.
enum class Destination : quint8 {
    Text, // the document's text
    Skip, // read for its structure only
    FontTable,
    ColourTable,
};

// An Unknown word, meaning any name not in kKeywords, changes nothing itself, but controlWord
// still decodes the pending bytes before it.
enum class Word : quint8 {
    Unknown,
    // text
    Par,
    Tab,
    Cell,
    Unicode,
    UnicodeSkip,
    Bin,
    Symbol, // a character, the keyword's value: \emdash, \bullet, \lquote …
    // character formatting
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Colour,
    AssociatedFont,
    AssociatedFontSize,
    AssociatedBold,
    AssociatedItalic,
    LowAnsi,
    HighAnsi,
    DoubleByte,
    RightToLeft,
    LeftToRight,
    // document
    AnsiCodePage,
    CharacterSet, // a code page, the keyword's value: \ansi, \mac, \pc, \pca
    DefaultFont,
    // tables
    FontTable,
    FontCharset,
    FontCodePage,
    ColourTable,
    Red,
    Green,
    Blue,
    // destinations whose text is not the document's
    SkipDestination,
};

// One row of the table: a control word's name and its kind, plus, for Symbol and CharacterSet, a
// fixed value that stands in for a parameter.
struct Keyword
{
    std::string_view name;
    Word word;
    int value = 0; // the character of a Symbol, the code page of a CharacterSet
};

// Sorted by name for the binary search.
constexpr auto kKeywords = std::to_array<Keyword>({
    {"ab", Word::AssociatedBold},
    {"af", Word::AssociatedFont},
    {"afs", Word::AssociatedFontSize},
    {"ai", Word::AssociatedItalic},
    {"annotation", Word::SkipDestination},
    {"ansi", Word::CharacterSet, 1252},
    {"ansicpg", Word::AnsiCodePage},
    {"atnauthor", Word::SkipDestination},
    {"atnid", Word::SkipDestination},
    {"b", Word::Bold},
    {"bin", Word::Bin},
    {"blue", Word::Blue},
    {"bullet", Word::Symbol, u'\u2022'},
    {"cell", Word::Cell},
    {"cf", Word::Colour},
    {"colortbl", Word::ColourTable},
    {"cpg", Word::FontCodePage},
    {"dbch", Word::DoubleByte},
    {"deff", Word::DefaultFont},
    {"emdash", Word::Symbol, u'\u2014'},
    {"emspace", Word::Symbol, u'\u2003'},
    {"endash", Word::Symbol, u'\u2013'},
    {"enspace", Word::Symbol, u'\u2002'},
    {"f", Word::Font},
    {"fcharset", Word::FontCharset},
    {"fldinst", Word::SkipDestination},
    {"fonttbl", Word::FontTable},
    {"footer", Word::SkipDestination},
    {"footerf", Word::SkipDestination},
    {"footerl", Word::SkipDestination},
    {"footerr", Word::SkipDestination},
    {"footnote", Word::SkipDestination},
    {"fs", Word::FontSize},
    {"green", Word::Green},
    {"header", Word::SkipDestination},
    {"headerf", Word::SkipDestination},
    {"headerl", Word::SkipDestination},
    {"headerr", Word::SkipDestination},
    {"hich", Word::HighAnsi},
    {"i", Word::Italic},
    {"info", Word::SkipDestination},
    {"ldblquote", Word::Symbol, u'\u201C'},
    {"line", Word::Par},
    {"listoverridetable", Word::SkipDestination},
    {"listtable", Word::SkipDestination},
    {"loch", Word::LowAnsi},
    {"lquote", Word::Symbol, u'\u2018'},
    {"ltrch", Word::LeftToRight},
    {"mac", Word::CharacterSet, 10000},
    {"nestcell", Word::Cell},
    {"nonshppict", Word::SkipDestination},
    {"object", Word::SkipDestination},
    {"page", Word::Par},
    {"par", Word::Par},
    {"pc", Word::CharacterSet, 437},
    {"pca", Word::CharacterSet, 850},
    {"pict", Word::SkipDestination},
    {"plain", Word::Plain},
    {"qmspace", Word::Symbol, u'\u2005'},
    {"rdblquote", Word::Symbol, u'\u201D'},
    {"red", Word::Red},
    {"revtbl", Word::SkipDestination},
    {"row", Word::Par},
    {"rquote", Word::Symbol, u'\u2019'},
    {"rtlch", Word::RightToLeft},
    {"rxe", Word::SkipDestination},
    {"sect", Word::Par},
    {"stylesheet", Word::SkipDestination},
    {"tab", Word::Tab},
    {"tc", Word::SkipDestination},
    {"txe", Word::SkipDestination},
    {"u", Word::Unicode},
    {"uc", Word::UnicodeSkip},
    {"ul", Word::Underline},
    {"uld", Word::Underline},
    {"uldash", Word::Underline},
    {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline},
    {"uldb", Word::Underline},
    {"ulhwave", Word::Underline},
    {"ulldash", Word::Underline},
    {"ulnone", Word::UnderlineNone},
    {"ulth", Word::Underline},
    {"ulthd", Word::Underline},
    {"ulthdash", Word::Underline},
    {"ulthdashd", Word::Underline},
    {"ulthdashdd", Word::Underline},
    {"ulthldash", Word::Underline},
    {"ululdbwave", Word::Underline},
    {"ulw", Word::Underline},
    {"ulwave", Word::Underline},
    {"xe", Word::SkipDestination},
    {"zwj", Word::Symbol, u'\u200D'},
    {"zwnj", Word::Symbol, u'\u200C'},
});

// Checked at compile time, so an entry out of order fails the build instead of making lookUp miss
// it.
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end(),
                             [](const Keyword &a, const Keyword &b) { return a.name < b.name; }));

// lower_bound finds the first entry not less than the name. Unless that entry's name is equal, the
// word is Unknown, so "ulx", which lands on "xe", is ignored.
Keyword lookUp(std::string_view name)
{
    const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                                     [](const Keyword &k, std::string_view n) { return k.name < n; });
    return it != kKeywords.end() && it->name == name ? *it : Keyword {name, Word::Unknown};
}

// The code page of a font's \fcharset; 0 where the document's code page applies.
int codePageOfCharset(int charset)
{
    // In a font table a valid \cpg overrides the page this mapping gives; see documentWord.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // 0 ANSI, 1 default, 2 symbol and the rest: the document's code page
    }
}

constexpr int kDefaultFont = -2; // \plain: the font of \deff
// No associated font was given, so effectiveFont uses the regular one.
constexpr int kNoFont = -3;
// FontSize and AssociatedFontSize are held to this, so \fs99999 reads as 1638 pt.
constexpr int kMaxHalfPoints = 3276; // 1638 pt, the largest size word processors offer

// Text after \dbch is East Asian: where the writer gave it a font and size of its own
// (\dbch\af5\afs28, as LibreOffice writes them), those apply; \af and \afs after \rtlch
// are for right-to-left scripts, which the document model does not tell apart.
struct GroupState
{
    Destination destination = Destination::Text;
    // Stays kDefaultFont until \f, and returns to it after \plain; effectiveFont then uses the
    // font from \deff.
    int font = kDefaultFont;
    // In half points, as \fs gives them; 0 leaves pointSize 0, meaning not given.
    int halfPoints = 0;
    // Set by \af and \afs only while doubleByte is on and the text runs left to right.
    int asianFont = kNoFont;
    int asianHalfPoints = 0;
    qint8 asianBold = -1; // -1: as \b says
    qint8 asianItalic = -1;
    bool doubleByte = false; // after \dbch, until \loch or \hich
    bool rightToLeft = false; // after \rtlch, until \ltrch
    // An index into m_colours. An index outside the table gives no colour.
    int colour = 0;
    int unicodeSkip = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A stored font table entry: the trimmed name and the code page its text is decoded in.
struct FontEntry
{
    QString family;
    int codePage = 0; // 0: the document's
};

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for any byte that is not a hex digit, so a \' without two hex digits gives no
// character.
int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A lone half of a surrogate pair becomes U+FFFD, so that no later step cuts or encodes
// half a character.
void replaceLoneSurrogates(QString &text)
{
    // A valid pair skips over its low half, so only unpaired halves are replaced: a high half
    // followed by "x" becomes U+FFFD then "x", and a lone low half becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
    }
}

// Holds all the state of one parse; RtfReader::read builds a new one for each call and runs it
// once.
class Parser
{
public:
    explicit Parser(QByteArrayView bytes)
        : m_bytes(reinterpret_cast<const unsigned char *>(bytes.data()))
        , m_size(bytes.size())
    {
        // The document starts with one empty paragraph, so text before any \par has a place to go
        // and endParagraph only ever appends.
        m_result.document.paragraphs.append(RichParagraph());
    }

    RtfReader::Result run();

private:
    // run() checks m_result.ok() on every pass of its loop, so parsing stops before the next byte.
    void fail(RtfReader::Error error, qsizetype offset)
    {
        m_result.error = error;
        m_result.errorOffset = offset;
    }

    // The innermost open group's state; m_stack must not be empty.
    GroupState &state() { return m_stack.back(); }
    bool openGroup(qsizetype at);
    bool closeGroup(); // false when the document's group closed
    void controlWord(qsizetype &i);
    void controlSymbol(qsizetype &i);
    // A control word's parameter: \b0 gives given and value 0; \b gives none.
    struct Parameter
    {
        bool given = false;
        int value = 0;
        // A switch such as \b is on unless its parameter is 0.
        bool on() const { return !given || value != 0; }
    };
    void word(const Keyword &keyword, Parameter parameter, qsizetype &i);
    void textWord(const Keyword &keyword, Parameter parameter, qsizetype &i);
    void formattingWord(Word word, Parameter parameter);
    void documentWord(const Keyword &keyword, Parameter parameter);

    // Both caches go stale together: the next text works out its CharFormat and code page again.
    void formatChanged()
    {
        m_formatChanged = true;
        m_codePageKnown = false;
    }
    void textByte(unsigned char byte) { textBytes(&byte, 1); }
    void textBytes(const unsigned char *bytes, qsizetype count);
    void tableSeparator();
    void textCharacter(char16_t unit);
    void flushBytes();
    void appendText(QStringView text);
    void endParagraph();
    int codePage();
    int effectiveFont();
    CharFormat currentFormat();
    void storeFontEntry();

    const unsigned char *m_bytes;
    qsizetype m_size;
    RtfReader::Result m_result;
    std::vector<GroupState> m_stack;

    int m_skipRemaining = 0; // fallback units still to skip after \uN
    // Set by \ansicpg or by \ansi, \mac, \pc or \pca. It applies when no font entry matches or the
    // entry's code page is 0.
    int m_documentCodePage = 1252;
    // Stays -1 until \deff. No entry is ever stored under a negative number, so text of the
    // default font has no family until then.
    int m_defaultFont = -1;
    // Keyed by the \f number; only the first entry for each number is kept.
    QHash<int, FontEntry> m_fonts;
    // The colour table in order; \cf indexes it.
    QList<std::optional<quint32>> m_colours;

    // The font table entry being read.
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    // True from an entry's \f until the entry is stored, so text between entries joins no name.
    bool m_fontNamePending = false;
    // The colour table entry being read.
    int m_red = -1, m_green = -1, m_blue = -1;

    QByteArray m_pendingBytes; // code-page bytes not decoded yet
    // The code page of m_pendingBytes. Bytes in another page flush the buffer first, so each batch
    // is decoded in one page.
    int m_pendingCodePage = 0;
    // Kept across flushes and built again only when the code page changes.
    std::unique_ptr<CodePageDecoder> m_decoder;
    bool m_formatChanged = true; // m_format is to be worked out again
    CharFormat m_format;
    bool m_runOpen = false; // the paragraph's last run has m_format: text goes on it
    // The cached result of codePage(); when m_codePageKnown is false, the next call works it out
    // again.
    int m_codePage = 1252;
    bool m_codePageKnown = false;
};

RtfReader::Result Parser::run()
{
    qsizetype i = 0;
    bool ended = false;
    // The loop stops at the end of the bytes, once the document's group closes, or at the first
    // error. Bytes after the final brace are never read.
    while (i < m_size && !ended && m_result.ok()) {
        const unsigned char c = m_bytes[i];
        switch (c) {
        case '{':
            m_skipRemaining = 0;
            flushBytes();
            // At the depth limit i stays where it is and the error ends the loop, so errorOffset
            // points at that brace.
            if (openGroup(i))
                ++i;
            break;
        case '}':
            m_skipRemaining = 0;
            flushBytes();
            // closeGroup returns false only when the outermost group closes, which is the normal
            // end.
            ended = !closeGroup();
            ++i;
            break;
        case '\\':
            // A backslash followed by a letter starts a control word. Anything else, a backslash
            // as the last byte included, is a control symbol.
            if (i + 1 < m_size && isLetter(m_bytes[i + 1]))
                controlWord(i);
            else
                controlSymbol(i);
            break;
        case '\r':
        case '\n':
            ++i; // line breaks of the file are not text
            break;
        default:
            if (m_stack.empty()) {
                ++i; // nothing before the document's group (only "{\rtf" can start it)
                break;
            }
            if (m_skipRemaining > 0) {
                --m_skipRemaining;
            } else if (c == ';' && state().destination != Destination::Text) {
                tableSeparator();
            } else if (c == '\t') {
                textCharacter(u'\t');
            } else if (c >= 0x20) {
                // Plain text goes on in one piece up to the next byte of meaning.
                qsizetype end = i + 1;
                // The scan also stops at ";" so that the check above sees it on its own. It stops
                // at control bytes as well, which the loop then handles one at a time.
                while (end < m_size && m_bytes[end] >= 0x20 && m_bytes[end] != '\\' && m_bytes[end] != '{'
                       && m_bytes[end] != '}' && m_bytes[end] != ';')
                    ++end;
                textBytes(m_bytes + i, end - i);
                i = end;
                break;
            } // other control bytes are no text
            // A control byte other than the tab, and any byte taken as fallback, moves on by one.
            ++i;
            break;
        }
    }
    // A file that ends before the outermost group closes is Truncated at its end. Pending bytes
    // are still decoded, so the partial document keeps them.
    if (m_result.ok()) {
        flushBytes();
        if (!ended)
            fail(RtfReader::Error::Truncated, m_size);
    }

    auto &paragraphs = m_result.document.paragraphs;
    // A \par just before the end closes the last paragraph rather than opening an empty
    // one: "a\par}" is the one paragraph "a".
    if (paragraphs.size() > 1 && paragraphs.back().runs.isEmpty())
        paragraphs.removeLast();
    // Lone halves are replaced only after all runs are built, because a pair can arrive in two
    // pieces through appendText.
    for (RichParagraph &paragraph : paragraphs)
        for (TextRun &run : paragraph.runs)
            replaceLoneSurrogates(run.text);
    return std::move(m_result);
}

bool Parser::openGroup(qsizetype at)
{
    // The limit counts every open group, the document's own included; reaching it fails at the
    // brace's offset.
    if (qsizetype(m_stack.size()) >= RtfReader::kMaxDepth) {
        fail(RtfReader::Error::TooDeep, at);
        return false;
    }
    // The first group starts from the defaults. Every inner group starts as a copy of its parent,
    // so formatting set inside it ends when it closes.
    if (m_stack.empty())
        m_stack.emplace_back();
    else
        m_stack.push_back(m_stack.back());
    m_codePageKnown = false;
    return true;
}

bool Parser::closeGroup()
{
    // With no group open, a "}" is ignored and parsing goes on.
    if (m_stack.empty())
        return true;
    const Destination closing = state().destination;
    m_stack.pop_back();
    if (m_stack.empty())
        return false;
    if (closing == Destination::FontTable)
        storeFontEntry(); // an entry may end with its group instead of ";"
    // The parent's state applies again, so both format caches are cleared.
    formatChanged();
    return true;
}

void Parser::controlWord(qsizetype &i)
{
    ++i; // the backslash
    const qsizetype start = i;
    // A name is made of letters only: \fs24 gives the name "fs". In "\b-x" the name ends at "-",
    // and the "-" is then read as text.
    while (i < m_size && isLetter(m_bytes[i]))
        ++i;
    const std::string_view name(reinterpret_cast<const char *>(m_bytes + start), size_t(i - start));
    bool negative = false;
    bool hasParameter = false;
    qint64 parameter = 0;
    if (i + 1 < m_size && m_bytes[i] == '-' && isDigit(m_bytes[i + 1])) {
        negative = true;
        ++i;
    }
    while (i < m_size && isDigit(m_bytes[i])) {
        hasParameter = true;
        if (parameter < 100000000000LL) // more digits than any parameter has; kept in range
            parameter = parameter * 10 + (m_bytes[i] - '0');
        ++i;
    }
    if (i < m_size && m_bytes[i] == ' ')
        ++i; // the delimiter belongs to the word
    if (negative)
        parameter = -parameter;
    // Clamping keeps the value within int for Parameter: a parameter of 99999999999 reads as
    // 2147483647.
    parameter = std::clamp<qint64>(parameter, -2147483647LL, 2147483647LL);

    // Control words before the document's group are read past but have no effect.
    if (m_stack.empty())
        return;
    // \u comes once a character: it skips the search.
    const Keyword keyword = name.size() == 1 && name[0] == 'u' ? Keyword {name, Word::Unicode} : lookUp(name);
    const Parameter given {hasParameter, int(parameter)};
    if (m_skipRemaining > 0) {
        --m_skipRemaining;
        if (keyword.word == Word::Bin && hasParameter) // its data is part of what is skipped
            word(keyword, given, i);
        return;
    }
    // \bin leaves pending bytes alone, because skipping its data touches no text. Any other word
    // may change the format or the destination, so the earlier bytes are decoded first.
    if (keyword.word != Word::Bin)
        flushBytes();
    word(keyword, given, i);
}

void Parser::controlSymbol(qsizetype &i)
{
    const qsizetype at = i;
    // i always moves past two bytes, even when the backslash is the last byte, and that ends the
    // loop.
    i += 2; // the backslash and the symbol
    if (at + 1 >= m_size || m_stack.empty())
        return;
    const unsigned char symbol = m_bytes[at + 1];
    // \'hh is one byte of text in the current code page. With fewer than two hex digits it gives
    // nothing, and the bytes after it are read as ordinary text.
    if (symbol == '\'') {
        int value = -1;
        if (i + 1 < m_size) {
            const int high = hexValue(m_bytes[i]);
            const int low = hexValue(m_bytes[i + 1]);
            if (high >= 0 && low >= 0) {
                value = high * 16 + low;
                i += 2;
            }
        }
        // Even an incomplete \' counts as one fallback unit.
        if (m_skipRemaining > 0)
            --m_skipRemaining;
        else if (value >= 0)
            textByte(static_cast<unsigned char>(value));
        return;
    }
    if (m_skipRemaining > 0) {
        --m_skipRemaining;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(symbol); // may be the second byte of a two-byte character
        break;
    case '~':
        textCharacter(u'\u00A0');
        break;
    case '_':
        textCharacter(u'\u2011');
        break;
    // \* turns the group into a skipped destination, so the text of an optional destination the
    // reader does not know never reaches the document. Pending text is decoded first, under the
    // old destination.
    case '*':
        flushBytes();
        state().destination = Destination::Skip;
        break;
    // A backslash before a line break of the file acts as \par.
    case '\r':
    case '\n':
        flushBytes();
        endParagraph();
        break;
    default:
        break; // \- (optional hyphen), \: \| and unknown symbols have no text
    }
}

void Parser::word(const Keyword &keyword, Parameter parameter, qsizetype &i)
{
    const Word w = keyword.word;
    if (w != Word::Unicode && w != Word::Par && w != Word::Tab)
        m_codePageKnown = false; // the font, its table entry or the destination may change
    // Text words, formatting words and the rest (document settings, tables, skipped destinations)
    // each go to their own handler.
    switch (w) {
    case Word::Unknown:
        break;
    case Word::Par:
    case Word::Tab:
    case Word::Cell:
    case Word::Unicode:
    case Word::UnicodeSkip:
    case Word::Bin:
    case Word::Symbol:
        textWord(keyword, parameter, i);
        break;
    case Word::Plain:
    case Word::Font:
    case Word::FontSize:
    case Word::Bold:
    case Word::Italic:
    case Word::Underline:
    case Word::UnderlineNone:
    case Word::Colour:
    case Word::AssociatedFont:
    case Word::AssociatedFontSize:
    case Word::AssociatedBold:
    case Word::AssociatedItalic:
    case Word::LowAnsi:
    case Word::HighAnsi:
    case Word::DoubleByte:
    case Word::RightToLeft:
    case Word::LeftToRight:
        formattingWord(w, parameter);
        break;
    default:
        documentWord(keyword, parameter);
        break;
    }
}

void Parser::textWord(const Keyword &keyword, Parameter parameter, qsizetype &i)
{
    GroupState &s = state();
    switch (keyword.word) {
    // \line, \page, \row and \sect all map to Par and start a new paragraph.
    case Word::Par:
        endParagraph();
        break;
    case Word::Tab:
    // \tab, \cell and \nestcell all become a tab character.
    case Word::Cell:
        textCharacter(u'\t');
        break;
    case Word::Unicode:
        if (!parameter.given)
            break;
        // Signed 16 bits: \u-10179 is 0xD83D; a few writers give 55357 itself.
        if (parameter.value < -32768 || parameter.value > 65535)
            textCharacter(QChar::ReplacementCharacter);
        else
            textCharacter(static_cast<char16_t>(parameter.value & 0xFFFF));
        m_skipRemaining = s.unicodeSkip;
        break;
    case Word::UnicodeSkip:
        s.unicodeSkip = parameter.given ? std::clamp(parameter.value, 0, 16) : 1;
        break;
    case Word::Bin: {
        // \bin gives the count of raw bytes that follow, and a negative count reads as 0. \bin5
        // followed by only three bytes fails as Truncated at the end of the file.
        const qint64 length = parameter.given ? std::max(parameter.value, 0) : 0;
        if (length > m_size - i) {
            fail(RtfReader::Error::Truncated, m_size);
            i = m_size;
            return;
        }
        i += length;
        break;
    }
    case Word::Symbol:
        // The keyword's fixed character from the table, as for \emdash or \bullet.
        textCharacter(static_cast<char16_t>(keyword.value));
        break;
    default:
        break;
    }
}

void Parser::formattingWord(Word w, Parameter parameter)
{
    GroupState &s = state();
    const bool on = parameter.on();
    // The associated (East Asian) formatting applies inside \dbch runs written left to right.
    const bool asian = s.doubleByte && !s.rightToLeft;
    switch (w) {
    case Word::Plain:
        s.font = kDefaultFont;
        s.halfPoints = 0;
        s.asianFont = kNoFont;
        s.asianHalfPoints = 0;
        s.asianBold = s.asianItalic = -1;
        s.doubleByte = s.rightToLeft = false;
        s.colour = 0;
        s.bold = s.italic = s.underline = false;
        break;
    case Word::Font:
        if (!parameter.given)
            return;
        // Inside the font table \f starts a new entry: the previous entry is stored, and the name
        // text that follows is collected for this number.
        if (s.destination == Destination::FontTable) {
            storeFontEntry();
            m_fontNumber = parameter.value;
            m_fontCodePage = 0;
            m_fontName.clear();
            m_fontNamePending = true;
            return;
        }
        s.font = parameter.value;
        break;
    case Word::FontSize:
        // Half points: \fs24 is 12 pt. A missing, zero or negative value means no size.
        s.halfPoints = parameter.given && parameter.value > 0 ? std::min(parameter.value, kMaxHalfPoints) : 0;
        break;
    case Word::Bold:
        s.bold = on;
        break;
    case Word::Italic:
        s.italic = on;
        break;
    case Word::Underline:
        s.underline = on;
        break;
    case Word::UnderlineNone:
        s.underline = false;
        break;
    case Word::Colour:
        // \cf with no number selects colour 0.
        s.colour = parameter.given ? parameter.value : 0;
        break;
    case Word::AssociatedFont:
        // Associated formatting counts only in left-to-right double-byte text. An \af given
        // anywhere else is dropped, not kept for later.
        if (parameter.given && asian)
            s.asianFont = parameter.value;
        break;
    case Word::AssociatedFontSize:
        if (asian)
            s.asianHalfPoints = parameter.given && parameter.value > 0 ? std::min(parameter.value, kMaxHalfPoints) : 0;
        break;
    case Word::AssociatedBold:
        if (asian)
            s.asianBold = on ? 1 : 0;
        break;
    case Word::AssociatedItalic:
        if (asian)
            s.asianItalic = on ? 1 : 0;
        break;
    // \loch and \hich both end double-byte text, so the regular font, size, bold and italic apply
    // again.
    case Word::LowAnsi:
    case Word::HighAnsi:
        s.doubleByte = false;
        break;
    case Word::DoubleByte:
        s.doubleByte = true;
        break;
    case Word::RightToLeft:
        s.rightToLeft = true;
        return; // the direction alone changes no format
    case Word::LeftToRight:
        s.rightToLeft = false;
        return;
    default:
        return;
    }
    // Every case that leaves the switch by break can change the format, so both caches are
    // cleared.
    formatChanged();
}

void Parser::documentWord(const Keyword &keyword, Parameter parameter)
{
    GroupState &s = state();
    switch (keyword.word) {
    case Word::AnsiCodePage:
        // Only a code page the decoder has a name for is taken; an unknown \ansicpg leaves the
        // earlier page in place.
        if (parameter.given && !CodePageDecoder::encodingName(parameter.value).isEmpty())
            m_documentCodePage = parameter.value;
        break;
    case Word::CharacterSet:
        // \ansi, \mac, \pc and \pca take their page from the table's value. They and \ansicpg
        // simply overwrite each other, so the last one wins.
        m_documentCodePage = keyword.value;
        break;
    case Word::DefaultFont:
        // \deff changes which font kDefaultFont stands for, so the format is worked out again.
        if (parameter.given)
            m_defaultFont = parameter.value;
        formatChanged();
        break;
    case Word::FontTable:
        // From here on, \f words in this group define entries instead of selecting a font.
        s.destination = Destination::FontTable;
        m_fontNumber = -1;
        m_fontNamePending = false;
        break;
    case Word::FontCharset:
        // \fcharset sets the page only while no \cpg has set one, and a later valid \cpg replaces
        // it, so \cpg wins in either order.
        if (s.destination == Destination::FontTable && parameter.given && m_fontCodePage == 0)
            m_fontCodePage = codePageOfCharset(parameter.value);
        break;
    case Word::FontCodePage:
        if (s.destination == Destination::FontTable && parameter.given
            && !CodePageDecoder::encodingName(parameter.value).isEmpty())
            m_fontCodePage = parameter.value;
        break;
    case Word::ColourTable:
        s.destination = Destination::ColourTable;
        // Each colour entry starts with no component given, so an entry that is just ";" is the
        // automatic colour.
        m_red = m_green = m_blue = -1;
        break;
    case Word::Red:
        // Components are held to a byte: \red300 is 255, and \red with no number is 0.
        m_red = std::clamp(parameter.value, 0, 255);
        break;
    case Word::Green:
        m_green = std::clamp(parameter.value, 0, 255);
        break;
    case Word::Blue:
        m_blue = std::clamp(parameter.value, 0, 255);
        break;
    case Word::SkipDestination:
        // The text of headers, footers, pictures, field instructions and the like is read only for
        // its braces and never reaches the document.
        s.destination = Destination::Skip;
        break;
    default:
        break;
    }
}

int Parser::codePage()
{
    if (m_codePageKnown)
        return m_codePage;
    // In the font table the entry's own \cpg or \fcharset decodes its name. Elsewhere the page of
    // the font in effect applies, falling back to the document's page when the font is unknown or
    // gives 0.
    const GroupState &s = state();
    m_codePage = m_documentCodePage;
    if (s.destination == Destination::FontTable) {
        if (m_fontCodePage != 0)
            m_codePage = m_fontCodePage;
    } else {
        const auto it = m_fonts.constFind(effectiveFont());
        if (it != m_fonts.constEnd() && it->codePage != 0)
            m_codePage = it->codePage;
    }
    m_codePageKnown = true;
    return m_codePage;
}

void Parser::textBytes(const unsigned char *bytes, qsizetype count)
{
    const Destination destination = state().destination;
    // Skipped groups and the colour table drop their bytes without decoding them.
    if (destination == Destination::Skip || destination == Destination::ColourTable)
        return;
    const int page = codePage();
    // A change of code page decodes the earlier bytes first, so each batch uses a single page.
    if (!m_pendingBytes.isEmpty() && page != m_pendingCodePage)
        flushBytes();
    m_pendingCodePage = page;
    // Bytes build up across escapes, so a two-byte character given as two \'hh escapes, or split
    // by an escaped brace, reaches the decoder in one piece.
    m_pendingBytes.append(reinterpret_cast<const char *>(bytes), count);
}

void Parser::tableSeparator()
{
    // Only a ";" of its own ends an entry; "\'3b" is a character of a font's name.
    const Destination destination = state().destination;
    if (destination == Destination::FontTable) {
        // The name's pending bytes are decoded first, so they join the entry before it is stored.
        flushBytes();
        storeFontEntry();
    } else if (destination == Destination::ColourTable) {
        // With all three components missing the entry is the automatic colour. Otherwise a missing
        // component counts as 0, so "\red255;" alone is 0xFF0000.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colours.append(std::nullopt); // the automatic colour
        else
            m_colours.append((quint32(std::max(m_red, 0)) << 16) | (quint32(std::max(m_green, 0)) << 8)
                             | quint32(std::max(m_blue, 0)));
        m_red = m_green = m_blue = -1;
    }
}

void Parser::textCharacter(char16_t unit)
{
    // Pending bytes go first, so the character lands after the text that came before it.
    flushBytes();
    const QChar c(unit);
    appendText(QStringView(&c, 1));
}

void Parser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // The decoder is built again only when the code page differs from the last flush.
    if (!m_decoder || m_decoder->codePage() != m_pendingCodePage)
        m_decoder = std::make_unique<CodePageDecoder>(m_pendingCodePage);
    const QString text = m_decoder->decode(m_pendingBytes);
    m_pendingBytes.clear();
    appendText(text);
}

int Parser::effectiveFont()
{
    const GroupState &s = state();
    // The associated font wins only in double-byte text and only if the font table has it.
    // Otherwise the font is \f's, or the \deff font for kDefaultFont.
    if (s.doubleByte && s.asianFont != kNoFont && m_fonts.contains(s.asianFont))
        return s.asianFont;
    return s.font == kDefaultFont ? m_defaultFont : s.font;
}

CharFormat Parser::currentFormat()
{
    const GroupState &s = state();
    CharFormat format;
    const auto it = m_fonts.constFind(effectiveFont());
    // A font number with no entry leaves fontFamily empty.
    if (it != m_fonts.constEnd())
        format.fontFamily = it->family;
    const bool asianSize = s.doubleByte && s.asianHalfPoints > 0;
    // Half points to points: 25 gives 12.5, and 0 stays 0, meaning not given.
    format.pointSize = (asianSize ? s.asianHalfPoints : s.halfPoints) / 2.0;
    // An asianBold of -1 leaves \b in charge; 0 or 1 overrides it, but only in double-byte text.
    // Italic works the same way.
    format.bold = s.doubleByte && s.asianBold >= 0 ? s.asianBold == 1 : s.bold;
    format.italic = s.doubleByte && s.asianItalic >= 0 ? s.asianItalic == 1 : s.italic;
    format.underline = s.underline;
    // A negative \cf, one past the table's end, or any \cf in a document without a table gives no
    // colour.
    if (s.colour >= 0 && s.colour < m_colours.size())
        format.colour = m_colours[s.colour];
    return format;
}

void Parser::appendText(QStringView text)
{
    const Destination destination = state().destination;
    // In the font table, text builds the current entry's name, and only after its \f; none of it
    // reaches the document.
    if (destination == Destination::FontTable) {
        if (m_fontNamePending)
            m_fontName += text;
        return;
    }
    // Text in a skipped group or the colour table is dropped.
    if (destination != Destination::Text)
        return;

    // Control characters other than the tab never reach the document: "\'0d", "\u0".
    QString kept;
    QStringView piece = text;
    // A filtered copy is made only when a control character turns up, so ordinary text is added
    // without building a new string.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            for (const QChar k : text)
                if (k.unicode() >= 0x20 || k == QLatin1Char('\t'))
                    kept += k;
            piece = kept;
            break;
        }
    }
    // Text made only of control characters adds nothing and leaves any open run as it is.
    if (piece.isEmpty())
        return;

    QList<TextRun> &runs = m_result.document.paragraphs.back().runs;
    // The format is worked out only after something changed. An unchanged result keeps the run
    // open, so "{a}{b}" or a \b0 while bold is already off does not split the run.
    if (m_formatChanged) {
        const CharFormat format = currentFormat();
        m_formatChanged = false;
        if (!(format == m_format)) {
            m_format = format;
            m_runOpen = false;
        }
    }
    // An open run is the last run of the current paragraph, so the text goes straight onto it.
    if (m_runOpen) {
        runs.back().text += piece;
        return;
    }
    // The second half of a surrogate pair joins the first even across a format change.
    const bool joinsPair =
        piece.front().isLowSurrogate() && !runs.isEmpty() && runs.back().text.back().isHighSurrogate();
    if (joinsPair) {
        runs.back().text += piece.front();
        piece = piece.sliced(1);
        if (piece.isEmpty())
            return;
    }
    // A closed last run that already has this format is extended instead of being followed by a
    // duplicate.
    if (!runs.isEmpty() && runs.back().format == m_format)
        runs.back().text += piece;
    else
        runs.append({piece.toString(), m_format});
    // Later text goes on this run until the format or the paragraph changes.
    m_runOpen = true;
}

void Parser::endParagraph()
{
    // A \par inside a font table or a skipped group starts no paragraph.
    if (state().destination != Destination::Text)
        return;
    m_result.document.paragraphs.append(RichParagraph());
    // The new paragraph has no runs yet, so the next text opens one.
    m_runOpen = false;
}

void Parser::storeFontEntry()
{
    // Called at ";", at the next \f and at the end of the table's group; the pending flag makes
    // each entry stored at most once.
    if (!m_fontNamePending)
        return;
    m_fontNamePending = false;
    if (m_fontNumber < 0 || m_fonts.contains(m_fontNumber))
        return; // the first entry of a number counts
    // The name is trimmed of surrounding spaces. Storing an entry can change what an \f number
    // already in use resolves to, so the format is worked out again.
    m_fonts.insert(m_fontNumber, {m_fontName.trimmed(), m_fontCodePage});
    formatChanged();
}

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes)
{
    // Only the first five bytes decide: a file with leading blanks or a byte-order mark is not
    // taken as RTF.
    return bytes.startsWith("{\\rtf");
}

RtfReader::Result RtfReader::read(QByteArrayView bytes)
{
    // Bytes without the signature give NotRtf at offset 0 along with one empty paragraph, the same
    // shape a parsed empty document has.
    if (!looksLikeRtf(bytes)) {
        Result result;
        result.document.paragraphs.append(RichParagraph());
        result.error = Error::NotRtf;
        result.errorOffset = 0;
        return result;
    }
    // A new Parser for each call, so no two reads share any state.
    return Parser(bytes).run();
}
