#pragma once

#include "core/dictionary/TableTexts.h"
#include "core/lookup/RadicalIndex.h"
#include "core/lookup/SyllableIndex.h"

// The indexes of the two look-ups, built once from the loaded tables.
struct LookUpTables
{
    explicit LookUpTables(const TableTexts &texts)
        : syllables(texts.syllableIndexFirst, texts.syllableIndexSecond)
        , radicals(texts.radicalIndex)
    {
    }

    SyllableIndex syllables;
    RadicalIndex radicals;
};
