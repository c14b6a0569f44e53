#pragma once

#include <QStringView>

#include "core/pinyin/PinyinStyle.h"

class Dictionary;
class ExportHost;
class ExportUnitWriter;
class SyllableStyler;
class UserReadings;

// The walk the page and the document exports share: a rule simpler than the conversion's
// (no neutral tones, no question to the user). At each position of the text:
//
//   a word of the user's own readings   -> Word for two characters, else Reading for each
//   ("银行" as the user reads it)           character, with the entry's syllables
//   CR                                   -> LineBreak
//   two spaces                           -> TwoSpaces, both taken
//   a hanzi GBK lacks ("鿏", "𬭬")       -> Reading, from the rare characters' table
//   ASCII up to "z", GBK rows A1..A8 up to A8B9 ("，", "ā", "Ａ"), "ɡ",
//   another character GBK lacks ("한", "😀") -> Plain
//   a word of the pair table ("银行")    -> Word (银 "yín", 行 "hánɡ"), both taken
//   anything else                        -> Reading, from the 7 characters after the
//                                           character's first occurrence in the reading
//                                           table, cut before a space ("中" -> "zhōnɡ");
//                                           empty when it does not occur ("{", LF)
//
// The page reads a word's syllables up to the spaces after it, the document through the
// 14-character window; a word whose window holds no space is looked up character by
// character. Only the first character of a pair is examined, as in the conversion: the
// table entry "唉，ài ，" gives the comma a syllable.
class ExportWalk final
{
public:
    enum class PairForm {
        UpToSpaces, // the page
        Window // the document
    };
    enum class Outcome { Finished, Stopped };

    // The syllables are handed on in the style (tone marks and "ɡ" as the tables write them
    // by default). userReadings, when given, must outlive the walk.
    ExportWalk(const Dictionary &dictionary, PairForm pairForm, PinyinStyle style = {},
               const UserReadings *userReadings = nullptr);

    // Before every position asks the host whether to go on, then reports progress. Stopped
    // when the host said no: the writer has what was walked until then.
    Outcome run(QStringView text, ExportHost &host, ExportUnitWriter &writer) const;

private:
    bool writeUserWord(QStringView text, qsizetype &i, ExportUnitWriter &writer, const SyllableStyler &styler) const;

    const Dictionary &m_dictionary;
    PairForm m_pairForm;
    PinyinStyle m_style;
    const UserReadings *m_userReadings;
};
