#pragma once

#include <QByteArray>

#include "core/documents/RichDocument.h"

// Writes a document as RTF that word processors and RtfReader read back alike: a font
// table of the runs' families (GBK names, \fcharset134), a colour table when a run has a
// colour, then every paragraph ended by \par with each run in a group of its own format.
// Every character beyond ASCII is written as \uN with "?" for readers without Unicode,
// so nothing depends on a code page:
//   paragraph "中{x}" in 宋体 12 pt ->
//   {\rtf1\ansi\ansicpg936\uc1{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}
//   {\plain\f0\dbch\af0\fs24 \u20013?x\{\}}\par
//   }
class RtfWriter final
{
public:
    static QByteArray write(const RichDocument &document);
};
