#pragma once

#include "core/documents/ExportHost.h"

// An export host that can stop the walk after a number of characters and keeps the last
// progress report.
class RecordingExportHost : public ExportHost
{
public:
    qsizetype stopAfter = -1; // positions to let through; -1: all
    qsizetype asked = 0;
    qsizetype lastDone = 0;
    qsizetype lastTotal = 0;

    bool keepGoing() override { return stopAfter < 0 || asked++ < stopAfter; }
    void reportProgress(qsizetype done, qsizetype total) override
    {
        lastDone = done;
        lastTotal = total;
    }
};
