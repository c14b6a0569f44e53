#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "core/conversion/Layout.h"

// What a conversion needs from whoever shows it: the window lets pending events run,
// draws the progress strip, shows the output and asks the user about polyphones; the
// command line and the tests put in what they need. Every hook has a quiet default.
class ConversionHost
{
public:
    virtual ~ConversionHost() = default;

    // Called before every character while no key has been typed since the conversion
    // started. Called ~5 million times a second: an implementation decides by elapsed time
    // whether to do anything (letting events run every character would be far too slow).
    virtual void yieldToEvents() { }

    // Called before every character: done of total characters are about to be converted.
    virtual void reportProgress(qsizetype done, qsizetype total)
    {
        Q_UNUSED(done);
        Q_UNUSED(total);
    }

    // The output box is emptied when a conversion starts (the layout tells how the text
    // will want to be shown); after each finished chunk the new text is appended, so that
    // the box always shows the output so far with leading and trailing spaces removed.
    // Line breaks are carriage returns alone (CR LF in the above/below layout).
    virtual void clearOutput(Layout layout) { Q_UNUSED(layout); }
    virtual void appendOutput(QStringView text) { Q_UNUSED(text); }

    // The window shows the above/below layout's output once, when the walk is complete
    // (a stopped conversion leaves the box empty). A host that never stops a conversion,
    // such as the command line, may take it in pieces as the line pairs close instead, so
    // that a long text is never held whole as output.
    virtual bool takesOutputAsItCloses() const { return false; }

    // A host that can change a part of the output it shows (the window's pinyin box) lets
    // a conversion after an edit of the input convert again only what the edit can change
    // and replace only that part. takesEdits() says it can; holdsOutput() that it shows, at
    // this moment, exactly the output it was given (nothing left out, nobody else changed
    // it). replaceOutput() replaces removed characters at position of what it shows by
    // text; positions count a line break of the output (CR, or CR LF) as one character,
    // and text has every line break as LF.
    virtual bool takesEdits() const { return false; }
    virtual bool holdsOutput() const { return false; }
    virtual void replaceOutput(qsizetype position, qsizetype removed, QStringView text)
    {
        Q_UNUSED(position);
        Q_UNUSED(removed);
        Q_UNUSED(text);
    }

    // Asked in the manual polyphone mode for each character with several readings:
    // before and after are its neighbours in the chunk (up to five each side; inside a
    // listed word of the per-word layout, after ends with the word). unitOffset is the
    // character's place after the position last reported (0 but for the second and later
    // characters of a listed word). Returns the reading to write. The default answers as
    // the dialog's countdown would: the first.
    virtual QString choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before,
                                 QStringView after, qsizetype unitOffset)
    {
        Q_UNUSED(character);
        Q_UNUSED(before);
        Q_UNUSED(after);
        Q_UNUSED(unitOffset);
        return readings.isEmpty() ? QString() : readings.front().toString();
    }
};
