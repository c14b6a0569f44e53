// Saves two learning records with 1 MB of custom text in turn, forever, into the
// option.ini given as its argument, until it is killed; it begins with the record the
// file does not hold, so that every save changes the file. Run by ProgressSaveKillTest.
#include <cstdio>

#include <QString>

#include "core/settings/IniFile.h"
#include "core/study/LearnProgressStore.h"
#include "support/ProgressSaveRecords.h"

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    LearnProgressStore store(IniFile(QString::fromLocal8Bit(argv[1])));
    const LearnProgressRecord records[2] = {ProgressSaveRecords::first(), ProgressSaveRecords::second()};
    const unsigned long start = store.load().record == records[0] ? 1 : 0;
    std::puts("saving");
    std::fflush(stdout);
    for (unsigned long i = start;; ++i) {
        if (!store.save(records[i % 2]))
            return 1;
    }
}
