#pragma once

#include "core/conversion/ConversionModes.h"
#include "core/conversion/ResolutionRules.h"
#include "core/conversion/Unit.h"
#include "core/dictionary/ContextRules.h"
#include "core/dictionary/LongerWordStarts.h"

#include <optional>

class ConversionHost;
class Dictionary;
struct UserReading;

// Decides what the character at a position of the text becomes. For a hanzi it tries,
// in this order: the longest word of the user's own readings that starts there (in every
// layout and mode; an entry answers the asking mode's question); (per-word layout) a listed word of four, then of three characters; the
// polyphone rule of the current mode (automatic: a longer word of four, then of three
// characters, then a pair-table word; asking: the user's choice); a neutral-tone word;
// (per-word layout) a listed word of two characters; (automatic) a context rule of the
// character; the default reading. A listed word that is also a longer word takes the
// longer word's readings in the automatic mode; any other listed word reads its characters
// by these same rules inside the word (银行 in a listed word: the pair yín hánɡ in the
// automatic mode, a question about 行 when asking). With the neutral-tone words off, a longer
// word with a toneless syllable is passed over. With the tone sandhi on, 一 and 不 are
// read as spoken (SpokenTones), before a chosen reading of the manual mode and the user's own
// readings excepted. The layout's rules are fixed for the resolver's life (one conversion);
// the modes are read at every character, so a change made during a conversion applies from the next character on.
class Resolver final
{
public:
    Resolver(const Dictionary &dictionary, const ConversionSettings &settings, ConversionHost &host,
             ResolutionRules rules);

    // text is what the layout passes (a chunk, or the whole input for above/below); p is a
    // 0-based position in it. Only the first character of a pair is classified: "唉，" can
    // match a pair-table entry.
    Unit resolveAt(QStringView text, qsizetype p) const;
    // The same, with keys the text with every Traditional character in its Simplified form
    // (Dictionary::simplified): the tables are searched with the keys, the units keep the
    // text's characters, so 銀行 reads as 银行 and shows as 銀行.
    Unit resolveAt(QStringView text, QStringView keys, qsizetype p) const;

private:
    // resolveAt() with or without the listed words; a question about the character at p
    // names its place after unitStart.
    Unit resolve(QStringView text, QStringView keys, qsizetype p, ResolutionRules::ListedWords listed,
                 qsizetype unitStart) const;
    // The listed word of length characters at p, each character read by the modes inside
    // the word as the other layouts would read it there.
    Unit listedWord(QStringView text, QStringView keys, qsizetype p, qsizetype length) const;
    Unit resolveInWindows(QChar k, QStringView text, qsizetype p, QStringView pair, QStringView pairText) const;
    // The longest entry of the user's own readings at p, and its unit.
    const UserReading *userEntryAt(QStringView text, QStringView keys, qsizetype p) const;
    std::optional<Unit> userWord(QStringView text, QStringView keys, qsizetype p) const;
    // The longer word of exactly these characters (key: their Simplified forms), if the
    // modes let it count.
    std::optional<Unit> longerWord(QStringView key, QStringView word) const;
    ContextRules::Neighbour neighbourAt(QStringView text, qsizetype i) const;
    // The tone sandhi: 一 and 不 in the unit at p as spoken before what follows them.
    void speak(Unit &unit, QStringView text, QStringView keys, qsizetype p) const;
    // The syllable the character at q starts with, as the conversion reads it there (the
    // manual mode's question is not asked: the default reading stands for its answer).
    QStringView firstSyllableAt(QStringView text, QStringView keys, qsizetype q) const;

    const Dictionary &m_dictionary;
    const ConversionSettings &m_settings;
    ConversionHost &m_host;
    const ResolutionRules m_rules;
    const LongerWordStarts m_longerStarts;
    const ContextRules &m_contextRules;
};
