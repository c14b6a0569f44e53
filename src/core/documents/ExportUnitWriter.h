#pragma once

#include "core/documents/ExportUnit.h"

// Takes the units of the exports' walk one after another: the page and the document.
class ExportUnitWriter
{
public:
    virtual ~ExportUnitWriter() = default;
    virtual void write(const ExportUnit &unit) = 0;
};
