#pragma once

#include <QtGlobal>

// What the page and document exports need from whoever runs them: the window lets pending
// events run, draws its progress strip and ends the walk when 停止 is pressed; the command
// line and the tests put in what they need. Both hooks have a quiet default.
//
// Both are called before every character, millions of times a second on a long text: an
// implementation decides by elapsed time whether to do anything (letting events run every
// character would be far too slow).
class ExportHost
{
public:
    virtual ~ExportHost() = default;

    // Whether the walk goes on with the next character. The window lets pending events run
    // here (every few milliseconds) and answers false once 停止 was pressed.
    virtual bool keepGoing() { return true; }

    // done of total positions (UTF-16 units of the text) are about to be written.
    virtual void reportProgress(qsizetype done, qsizetype total)
    {
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
};
