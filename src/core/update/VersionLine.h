#pragma once

#include <QDate>
#include <QString>

// The last line of the update server's version file, read by character position:
// "2.3200401151.5MB" is version "2.3", date 2004-01-15 and size "1.5MB".
struct VersionLine final
{
    QString version; // characters 1-3, digit, point, digit: "2.3"
    QDate date; // characters 4-11, yyyyMMdd
    QString size; // character 12 to the end, free text: "1.5MB"

    friend bool operator==(const VersionLine &, const VersionLine &) = default;
};
