#pragma once

#include <QString>

#include "core/conversion/ConversionModes.h"

class IniFile;

// PolyphoneMode and NeutralToneMode as option.ini keeps them: the one place that reads,
// parses, formats and writes [多音字] 处理方法 and [轻声] 处理方法.
//
// Start-up and the options dialog judge a stored text by its first character: "0…"
// automatic, "1…" ask the user (polyphones only), anything else none; a missing key reads
// as "0". Both dialogs write "0", "1" or "2" (the neutral tone "0" or "1").
class StoredModes final
{
public:
    // By the first character: "0x" -> Automatic, "1" -> AskUser, "" or "2" -> None.
    static PolyphoneMode polyphoneModeFromText(const QString &value);
    static NeutralToneMode neutralToneModeFromText(const QString &value);
    // The text each mode is written as: Automatic "0", AskUser "1", None "2" ("1" for
    // the neutral tone).
    static QString textOf(PolyphoneMode mode);
    static QString textOf(NeutralToneMode mode);

    // The modes as start-up and the options dialog read them (by the first character).
    static PolyphoneMode polyphoneMode(const IniFile &file);
    static NeutralToneMode neutralToneMode(const IniFile &file);

    // False when the file could not be written; the caller's in-memory mode changes all
    // the same, so the choice holds until the program ends.
    static bool writePolyphoneMode(IniFile &file, PolyphoneMode mode);
    static bool writeNeutralToneMode(IniFile &file, NeutralToneMode mode);
};
