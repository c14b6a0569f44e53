#pragma once

#include "core/study/LearnProgressStore.h"

// The two learning records ProgressSaveChild saves in turn: 1 MB of custom text each
// (512 Ki characters, two bytes each in GBK), told apart by their text and position.
namespace ProgressSaveRecords {

inline LearnProgressRecord first()
{
    const qsizetype half = 256 * 1024;
    return {2, QChar(u'学'), QString(half, QChar(u'甲')) + u'学' + QString(half - 1, QChar(u'乙')), half};
}

inline LearnProgressRecord second()
{
    const qsizetype half = 256 * 1024;
    return {2, QChar(u'习'), QString(half - 7, QChar(u'丙')) + u'习' + QString(half + 6, QChar(u'丁')), half - 7};
}

} // namespace ProgressSaveRecords
