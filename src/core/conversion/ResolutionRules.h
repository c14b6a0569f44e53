#pragma once

#include "core/conversion/Layout.h"
#include "core/dictionary/CharClass.h"

// How a layout resolves its characters, settled once when a conversion starts. The full,
// per-character and per-word layouts share the standard rules; the per-word layout adds
// the listed words; the above/below layout classifies by the narrow rule, takes CR and LF
// one at a time, always applies the pair table and reads through windows:
//
//                     full / char      word              above/below
//   class rule        standard         standard          narrow ("ɡ", "ê" are hanzi-like)
//   line break        CR takes the LF  CR takes the LF   CR and LF each alone
//   listed words      no               4, 3 before the   no
//                                      polyphone rule,
//                                      2 after neutral
//   polyphones        by the mode      by the mode       pair table (14-character window),
//                                                        never asks
struct ResolutionRules final
{
    enum class LineBreaks { CrTakesNext, EachAlone };
    enum class Polyphones { ByMode, PairTableInWindows };
    enum class ListedWords { No, Yes };

    ClassRule classRule = ClassRule::Standard;
    LineBreaks lineBreaks = LineBreaks::CrTakesNext;
    Polyphones polyphones = Polyphones::ByMode;
    ListedWords listedWords = ListedWords::No;

    static constexpr ResolutionRules forLayout(Layout layout)
    {
        ResolutionRules rules;
        if (layout == Layout::PerWord)
            rules.listedWords = ListedWords::Yes;
        if (layout == Layout::AboveBelow) {
            rules.classRule = ClassRule::Narrow;
            rules.lineBreaks = LineBreaks::EachAlone;
            rules.polyphones = Polyphones::PairTableInWindows;
        }
        return rules;
    }
};
