#pragma once

#include <QString>
#include <QStringView>

#include "core/dictionary/UserReading.h"

class Dictionary;

// The entry that remembers a reading chosen for a polyphone: for the word of the pair
// table the character stands in there (with the character before it, else after it),
// with the table's syllable for the other character; else for the character alone.
//   before "银", 行, after "长", "hánɡ" -> ("银行", "yín hánɡ")
//   before "", 行, after "长", "xínɡ" -> ("行长", "xínɡ zhǎnɡ")
//   before "我", 行, after "", "xínɡ" -> ("行", "xínɡ")
// The entry holds the Simplified forms (銀行 -> 银行), as the tables are searched.
class RememberedReading final
{
public:
    static UserReading entryFor(const Dictionary &dictionary, QStringView before, QChar character, QStringView after,
                                const QString &chosen);
};
