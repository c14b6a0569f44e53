/*
 * Builds the entry that stores a reading chosen for a polyphone. It tries the pair with the
 * character before it, then the pair with the character after it, and falls back to the lone
 * character, always in Simplified forms.
 */
#include "core/conversion/RememberedReading.h"

#include "core/dictionary/CharClass.h"
#include "core/dictionary/Dictionary.h"

UserReading RememberedReading::entryFor(const Dictionary &dictionary, QStringView before, QChar character,
                                        QStringView after, const QString &chosen)
{
    const QChar c = dictionary.simplifiedOf(character);
    // The other character's syllable: the table's, or its default reading where the
    // table's entry leaves it empty.
    const auto other = [&](QChar neighbour, QStringView fromTable) {
        if (!fromTable.isEmpty())
            return fromTable.toString();
        return dictionary.lookUpReading(neighbour).value_or(QStringView()).toString();
    };
    // The character must be able to end a table word to stand second in the pair; further down,
    // the same is asked of the following character.
    if (!before.isEmpty() && canEndTableWord(character)) {
        const QChar previous = dictionary.simplifiedOf(before.back());
        const QChar pair[2] = {previous, c};
        // A pair whose other syllable comes out empty, both in the table and as a default reading,
        // gives no entry, and the search goes on to the next case.
        if (const auto s = dictionary.findPairReading(QStringView(pair, 2)))
            if (const QString syllable = other(previous, s->first); !syllable.isEmpty())
                return {QString(pair, 2), syllable + u' ' + chosen};
    }
    if (!after.isEmpty() && canEndTableWord(after.front())) {
        const QChar next = dictionary.simplifiedOf(after.front());
        const QChar pair[2] = {c, next};
        if (const auto s = dictionary.findPairReading(QStringView(pair, 2)))
            if (const QString syllable = other(next, s->second); !syllable.isEmpty())
                return {QString(pair, 2), chosen + u' ' + syllable};
    }
    return {QString(c), chosen};
}
