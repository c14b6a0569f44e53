#include "core/conversion/Resolver.h"

#include <algorithm>
#include <vector>

#include <QStringList>

#include "core/conversion/ConversionHost.h"
#include "core/dictionary/CharClass.h"
#include "core/dictionary/Dictionary.h"
#include "core/dictionary/UserReadings.h"
#include "core/pinyin/SpokenTones.h"
#include "core/pinyin/Syllable.h"
#include "core/text/GbkCodec.h"

namespace {

// The choose dialog shows up to five characters each side of the polyphone.
constexpr qsizetype kContext = 5;
// The GBK code of a character GBK cannot hold ("?").
constexpr qint16 kNoGbkCode = 63;

// The blocks of the basic plane that hold hanzi GBK lacks: Extension A, the end of the
// unified block after 龥, the compatibility ideographs. Asked first, so that the common
// hanzi cost two comparisons.
bool mayBeRareHanzi(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x9FA6 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
}

Unit unitOf(Unit::Kind kind, QStringView text)
{
    Unit u;
    u.kind = kind;
    u.text = text;
    return u;
}

// The table of polyphone readings writes an ASCII g ("hang"); every other table, and so
// every other syllable of the output, the "ɡ" (U+0261) of printed pinyin: "háng" -> "hánɡ".
QString withPinyinG(QStringView reading)
{
    QString text = reading.toString();
    text.replace(QLatin1Char('g'), QChar(0x0261));
    return text;
}

// Whether one of the syllables carries no tone: no mark and no tone digit ("bu" in
// "liǎo bu qǐ"). Marked vowels lie outside ASCII; "ü", "ê" and "ɡ" are no marks.
bool hasToneless(QStringView syllables)
{
    bool toned = false;
    for (const QChar ch : syllables) {
        if (ch == QLatin1Char(' ')) {
            if (!toned)
                return true;
            toned = false;
        } else if ((ch.unicode() > 0x7F && ch.unicode() != 0xFC && ch.unicode() != 0xEA && ch.unicode() != 0x261)
                   || (ch >= QLatin1Char('1') && ch <= QLatin1Char('4'))) {
            toned = true;
        }
    }
    return !toned;
}

Unit pairUnit(Unit::Kind kind, QStringView pair, const SyllablePair &syllables)
{
    Unit u = unitOf(kind, pair);
    u.first = syllables.first;
    u.second = syllables.second;
    return u;
}

} // namespace

Resolver::Resolver(const Dictionary &dictionary, const ConversionSettings &settings, ConversionHost &host,
                   ResolutionRules rules)
    : m_dictionary(dictionary)
    , m_settings(settings)
    , m_host(host)
    , m_rules(rules)
    , m_longerStarts(dictionary.longerWordStarts())
    , m_contextRules(dictionary.contextRules())
{
}

Unit Resolver::resolveAt(QStringView text, qsizetype p) const
{
    return resolveAt(text, text, p);
}

Unit Resolver::resolveAt(QStringView text, QStringView keys, qsizetype p) const
{
    Unit u = resolve(text, keys, p, m_rules.listedWords, p);
    if (m_settings.sandhi == ToneSandhi::Spoken)
        speak(u, text, keys, p);
    return u;
}

void Resolver::speak(Unit &unit, QStringView text, QStringView keys, qsizetype p) const
{
    const qsizetype n = unit.consumed();
    const QStringView unitKeys = keys.sliced(p, n);
    // Asked at every unit: a plain loop, which costs a fraction of QStringView::contains.
    if (std::none_of(unitKeys.begin(), unitKeys.end(), [](QChar c) { return SpokenTones::changes(c); }))
        return;
    // A reading the user chose or gave stays as it is.
    if (unit.kind == Unit::Kind::Chosen || unit.kind == Unit::Kind::UserWord)
        return;
    const QList<QStringView> syllables = unit.syllableList();
    if (syllables.isEmpty())
        return;
    // The spoken readings are texts of SpokenTones that live as long as the program.
    std::vector<std::optional<QStringView>> spoken(std::size_t(syllables.size()));
    bool changed = false;
    for (qsizetype i = 0; i < n && i < syllables.size(); ++i) {
        if (!SpokenTones::changes(unitKeys[i]))
            continue;
        SpokenTones::Context context;
        context.before = p + i > 0 ? keys[p + i - 1] : QChar();
        if (i + 1 < n) {
            context.next = unitKeys[i + 1];
            context.nextReading = syllables[i + 1];
        } else {
            context.endsWord = n >= 2;
            const qsizetype q = p + n;
            if (q < text.size() && charClass(text[q], m_rules.classRule) == CharClass::Other) {
                context.next = keys[q];
                context.nextReading = firstSyllableAt(text, keys, q);
            }
        }
        // A neutral tone keeps the tone of the character's own reading for the rule: 一个.
        if (const auto s = Syllable::fromMarks(context.nextReading); s && s->tone == 0 && !context.next.isNull())
            context.nextReading = m_dictionary.lookUpReading(context.next).value_or(QStringView());
        spoken[std::size_t(i)] = SpokenTones::spoken(unitKeys[i], syllables[i], context);
        changed = changed || spoken[std::size_t(i)].has_value();
    }
    if (!changed)
        return;
    QStringList all;
    for (qsizetype i = 0; i < syllables.size(); ++i)
        all << spoken[std::size_t(i)].value_or(syllables[i]).toString();
    switch (unit.kind) {
    case Unit::Kind::Single:
        unit.first = *spoken[0];
        break;
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        unit.first = spoken[0].value_or(unit.first);
        unit.second = spoken[1].value_or(unit.second);
        break;
    case Unit::Kind::LongerWord:
        unit.spokenSyllables = all.join(QLatin1Char(' '));
        unit.syllables = unit.spokenSyllables;
        break;
    case Unit::Kind::ListedWord:
        unit.wordReadings = all.join(QLatin1Char(' '));
        break;
    default:
        break;
    }
}

QStringView Resolver::firstSyllableAt(QStringView text, QStringView keys, qsizetype q) const
{
    if (m_settings.polyphone == PolyphoneMode::AskUser)
        return m_dictionary.lookUpReading(keys[q]).value_or(QStringView());
    const Unit next = resolve(text, keys, q, m_rules.listedWords, q);
    switch (next.kind) {
    case Unit::Kind::Single:
    case Unit::Kind::WordPair:
    case Unit::Kind::NeutralPair:
        return next.first;
    case Unit::Kind::LongerWord: {
        const qsizetype space = next.syllables.indexOf(QLatin1Char(' '));
        return space < 0 ? next.syllables : next.syllables.first(space);
    }
    case Unit::Kind::UserWord: {
        // The unit's syllables are a copy; the entry's own live as long as the modes' set.
        const QStringView syllables = userEntryAt(text, keys, q)->syllables;
        const qsizetype space = syllables.indexOf(QLatin1Char(' '));
        return space < 0 ? syllables : syllables.first(space);
    }
    case Unit::Kind::ListedWord:
        // The word's readings live in the unit: the first one's tone is all that counts,
        // so the citation reading stands in for it.
        return m_dictionary.lookUpReading(keys[q]).value_or(QStringView());
    default:
        return {};
    }
}

Unit Resolver::listedWord(QStringView text, QStringView keys, qsizetype p, qsizetype length) const
{
    // The word's characters in the units the other layouts would make of them, the word's
    // end taken as the text's: 银行 in the automatic mode is the pair yín hánɡ, in the
    // manual mode 行 is asked about.
    Unit u = unitOf(Unit::Kind::ListedWord, text.sliced(p, length));
    const QStringView wordText = text.first(p + length);
    const QStringView wordKeys = keys.first(p + length);
    QStringList readings;
    for (qsizetype q = p; q < p + length;) {
        const Unit part = resolve(wordText, wordKeys, q, ResolutionRules::ListedWords::No, p);
        const qsizetype consumed = qMax<qsizetype>(part.consumed(), 1);
        switch (part.kind) {
        case Unit::Kind::Single:
        case Unit::Kind::Chosen:
            readings << part.reading().toString();
            break;
        case Unit::Kind::WordPair:
        case Unit::Kind::NeutralPair:
            readings << part.first.toString() << part.second.toString();
            break;
        case Unit::Kind::LongerWord:
            for (QStringView syllable : part.syllables.tokenize(QLatin1Char(' ')))
                readings << syllable.toString();
            break;
        case Unit::Kind::UserWord:
            readings << part.wordReadings;
            break;
        default:
            for (qsizetype i = 0; i < consumed; ++i)
                readings << QString();
            break;
        }
        q += consumed;
    }
    u.wordReadings = readings.join(QLatin1Char(' '));
    return u;
}

Unit Resolver::resolve(QStringView text, QStringView keys, qsizetype p, ResolutionRules::ListedWords listed,
                       qsizetype unitStart) const
{
    const QChar c = text[p];
    // A character GBK cannot hold is a hanzi when the rare characters' table reads it, and
    // one outside the basic plane stays whole (its two halves are one character, never cut
    // by a wrap): 𬭬 is one unit with its reading, any other such character is copied.
    const bool beyondPlane = c.isHighSurrogate() && p + 1 < text.size() && text[p + 1].isLowSurrogate();
    if (beyondPlane || (mayBeRareHanzi(c) && GbkCodec::code(c.unicode()) == kNoGbkCode)) {
        // The user's own reading comes first here too.
        if (const auto u = userWord(text, keys, p))
            return *u;
        const QStringView character = text.sliced(p, beyondPlane ? 2 : 1);
        if (const auto r = m_dictionary.rareReading(character)) {
            Unit u = unitOf(Unit::Kind::Single, character);
            u.first = *r;
            return u;
        }
        if (beyondPlane)
            return unitOf(Unit::Kind::Verbatim, character);
    }
    switch (charClass(c, m_rules.classRule)) {
    case CharClass::LineBreak: {
        // A CR takes the character after it (normally the LF of the pair) along; the
        // above/below layout takes CR and LF one at a time.
        const qsizetype length =
            m_rules.lineBreaks == ResolutionRules::LineBreaks::EachAlone ? 1 : qMin<qsizetype>(2, text.size() - p);
        return unitOf(Unit::Kind::LineBreak, text.sliced(p, length));
    }
    case CharClass::Ascii:
    case CharClass::Symbol:
        return unitOf(Unit::Kind::Verbatim, text.sliced(p, 1));
    case CharClass::Other:
        break;
    }

    const qsizetype left = text.size() - p;
    // A two-character rule needs a second character that a table word can end with.
    // The tables are searched with the Simplified forms (keys); the unit keeps the text's
    // own characters.
    const QChar k = keys[p];
    const bool hasPair = left >= 2 && canEndTableWord(text[p + 1]);
    const QStringView pair = hasPair ? keys.sliced(p, 2) : QStringView();
    const QStringView pairText = hasPair ? text.sliced(p, 2) : QStringView();
    if (const auto u = userWord(text, keys, p))
        return *u;
    if (m_rules.polyphones == ResolutionRules::Polyphones::PairTableInWindows)
        return resolveInWindows(k, text, p, pair, pairText);

    const bool listedWords = listed == ResolutionRules::ListedWords::Yes;
    if (listedWords) {
        for (qsizetype length : {4, 3})
            if (left >= length && m_dictionary.isListedWord(keys.sliced(p, length))) {
                if (const auto u = longerWord(keys.sliced(p, length), text.sliced(p, length)))
                    return *u;
                return listedWord(text, keys, p, length);
            }
    }

    switch (m_settings.polyphone) {
    case PolyphoneMode::Automatic:
        if (left >= 3 && m_longerStarts.mayStart(k, keys[p + 1]))
            for (qsizetype length : {4, 3})
                if (left >= length)
                    if (const auto u = longerWord(keys.sliced(p, length), text.sliced(p, length)))
                        return *u;
        if (!pair.isEmpty())
            if (const auto s = m_dictionary.findPairReading(pair))
                return pairUnit(Unit::Kind::WordPair, pairText, *s);
        break;
    case PolyphoneMode::AskUser: {
        const QList<QStringView> tableReadings = m_dictionary.findPolyphoneReadings(k);
        if (!tableReadings.isEmpty()) {
            // The user is asked with the readings as they will be written, and whatever
            // comes back is written the same way.
            QStringList owned;
            for (QStringView r : tableReadings)
                owned.append(withPinyinG(r));
            const QList<QStringView> readings(owned.cbegin(), owned.cend());
            // The context never cuts a character beyond the basic plane in two.
            qsizetype from = qMax<qsizetype>(0, p - kContext);
            if (from > 0 && text[from].isLowSurrogate())
                --from;
            qsizetype to = p + 1 + qMin(kContext, left - 1);
            if (to < text.size() && text[to - 1].isHighSurrogate())
                ++to;
            Unit u = unitOf(Unit::Kind::Chosen, text.sliced(p, 1));
            u.chosen = withPinyinG(m_host.choosePinyin(c, readings, text.sliced(from, p - from),
                                                       text.sliced(p + 1, to - p - 1), p - unitStart));
            return u;
        }
        break;
    }
    case PolyphoneMode::None:
        break;
    }

    if (!pair.isEmpty() && m_settings.neutralTone == NeutralToneMode::Automatic)
        if (const auto s = m_dictionary.findNeutralReading(pair))
            return pairUnit(Unit::Kind::NeutralPair, pairText, *s);

    if (listedWords && !pair.isEmpty() && m_dictionary.isListedWord(pair))
        return listedWord(text, keys, p, 2);

    Unit u = unitOf(Unit::Kind::Dropped, text.sliced(p, 1));
    if (m_settings.polyphone == PolyphoneMode::Automatic)
        if (m_contextRules.hasRules(k))
            if (const auto r = m_contextRules.readingFor(k, neighbourAt(keys, p - 1), neighbourAt(keys, p + 1))) {
                u.kind = Unit::Kind::Single;
                u.first = *r;
                return u;
            }
    if (const auto r = m_dictionary.lookUpReading(k)) {
        u.kind = Unit::Kind::Single;
        u.first = *r;
    }
    return u;
}

const UserReading *Resolver::userEntryAt(QStringView text, QStringView keys, qsizetype p) const
{
    const UserReadings *user = m_settings.userReadings.get();
    if (!user || user->isEmpty())
        return nullptr;
    // An entry is found with the text's Simplified forms (银行 for 銀行) or with its own
    // characters (an entry typed in Traditional characters), the longer match first.
    const UserReading *entry = user->longestAt(keys, p);
    if (keys.data() != text.data())
        if (const UserReading *own = user->longestAt(text, p); own && (!entry || own->word.size() > entry->word.size()))
            entry = own;
    return entry;
}

std::optional<Unit> Resolver::userWord(QStringView text, QStringView keys, qsizetype p) const
{
    const UserReading *entry = userEntryAt(text, keys, p);
    if (!entry)
        return std::nullopt;
    Unit u = unitOf(Unit::Kind::UserWord, text.sliced(p, entry->word.size()));
    u.wordReadings = entry->syllables;
    return u;
}

std::optional<Unit> Resolver::longerWord(QStringView key, QStringView word) const
{
    if (m_settings.polyphone != PolyphoneMode::Automatic)
        return std::nullopt;
    const auto syllables = m_dictionary.findLongerWord(key);
    if (!syllables || (m_settings.neutralTone != NeutralToneMode::Automatic && hasToneless(*syllables)))
        return std::nullopt;
    Unit u = unitOf(Unit::Kind::LongerWord, word);
    u.syllables = *syllables;
    return u;
}

// A neighbour of a context rule: nothing beyond the text passed; a character of another
// class than the looked-up ones counts as no hanzi.
ContextRules::Neighbour Resolver::neighbourAt(QStringView text, qsizetype i) const
{
    if (i < 0 || i >= text.size())
        return {};
    return {text[i], charClass(text[i], m_rules.classRule) == CharClass::Other};
}

// The above/below layout: the pair table whatever the polyphone mode (it never asks), the
// neutral-tone words by their mode, and the readings read through windows.
Unit Resolver::resolveInWindows(QChar k, QStringView text, qsizetype p, QStringView pair, QStringView pairText) const
{
    if (!pair.isEmpty()) {
        if (const auto s = m_dictionary.findPairReadingWindow(pair))
            return pairUnit(Unit::Kind::WordPair, pairText, *s);
        if (m_settings.neutralTone == NeutralToneMode::Automatic)
            if (const auto s = m_dictionary.findNeutralReading(pair))
                return pairUnit(Unit::Kind::NeutralPair, pairText, *s);
    }
    Unit u = unitOf(Unit::Kind::Dropped, text.sliced(p, 1));
    if (const auto r = m_dictionary.lookUpReadingWindow(k)) {
        u.kind = Unit::Kind::Single;
        u.first = *r;
    }
    return u;
}
