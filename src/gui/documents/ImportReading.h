#pragma once

#include <memory>

#include <QString>

#include "core/documents/ImportedFile.h"

class QTextDocument;
class QTextEdit;

// The import's long part on a thread of its own: reading the file, making the text or
// the RTF document of it, and laying its text and formats into a new document for the
// box, so that the window stays answered (a 50 MB RTF of two million runs takes seconds).
// The window polls it, draws the progress strip from progress() and takes the document
// when it is ready; 停止 abandons it, and the thread throws its work away when it ends.
// Nothing waits for the thread: it owns what it works on, and ends on its own.
//
//   ImportReading reading(path, box);
//   while (!reading.waitForFinished(10)) { …events, the strip… }
//   if (reading.ok()) RichTextBox::adopt(box, reading.takeDocument());
class ImportReading final
{
public:
    // Starts reading path into a document with the box's font and text settings.
    ImportReading(const QString &path, const QTextEdit &box);
    // Abandons the reading when its document was not taken.
    ~ImportReading();
    ImportReading(const ImportReading &) = delete;
    ImportReading &operator=(const ImportReading &) = delete;

    // Waits at most milliseconds; true once the reading has ended.
    bool waitForFinished(int milliseconds);
    // Share of the work done, 0 … 1000.
    int progress() const;
    // The thread stops at its next step and throws away what it made.
    void abandon();

    // After the end: whether a document was made.
    bool ok() const;
    // Why not: the file could not be opened or read (the system's words), or what the
    // content is (ImportedFile::Error, with the offset and the file's size).
    QString systemError() const;
    ImportedFile::Error error() const;
    qsizetype errorOffset() const;
    qint64 fileSize() const;
    // The box's new document, moved to the window's thread; the caller owns it.
    QTextDocument *takeDocument();
    // The RTF's formats were left out: more of them than the box can lay out while the
    // window stays answered (formatRanges() of them, see keepsFormats).
    bool formatsLeftOut() const;
    qsizetype formatRanges() const;

    // Whether a document of this many stretches of their own format, over this many
    // characters, keeps its formats: at most kFewFormatRanges, or on average one in at
    // least kCharactersPerFormatRange characters. The box lays its text out in steps of
    // up to 200,000 characters, and a step of many formats keeps the window waiting
    // (100,000 of them: about 300 ms).
    //   (20000, 40000) -> true, (30000, 1000000) -> true, (2000000, 4000000) -> false
    static bool keepsFormats(qsizetype ranges, qsizetype characters);
    static constexpr qsizetype kFewFormatRanges = 20000;
    static constexpr qsizetype kCharactersPerFormatRange = 20;

    static constexpr int kProgressScale = 1000;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
