#pragma once

#include <QString>

// One of the user's own readings: a word (or a single character) and the syllables it is
// to read as, one a character, in the tables' form and one space between:
// ("银行", "yín hánɡ"), ("行", "hánɡ").
struct UserReading
{
    QString word;
    QString syllables;

    friend bool operator==(const UserReading &, const UserReading &) = default;
};
