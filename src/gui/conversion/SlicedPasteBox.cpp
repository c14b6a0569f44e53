#include "gui/conversion/SlicedPasteBox.h"

#include <QElapsedTimer>
#include <QMimeData>

namespace {

constexpr qsizetype kFirstSliceCharacters = 4096;
constexpr qsizetype kMinSliceCharacters = 1024;
// Below the longest edit the conversion takes in part (ConversionDriver::kLargestEdit).
constexpr qsizetype kMaxSliceCharacters = 8192;

} // namespace

SlicedPasteBox::SlicedPasteBox(QWidget *parent)
    : QTextEdit(parent)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &SlicedPasteBox::insertSlice);
}

void SlicedPasteBox::cancelPaste()
{
    m_next.stop();
    m_paste.clear();
    m_pasteStart = 0;
}

void SlicedPasteBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || source->text().size() <= kSliceThreshold) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // A paste during a paste: the first one's rest goes in at once.
    if (isPasting() && m_cursor.document() == document()) {
        m_cursor.joinPreviousEditBlock();
        m_cursor.insertText(m_paste.sliced(m_pasteStart));
        m_cursor.endEditBlock();
    }
    cancelPaste();
    m_paste = source->text();
    m_pasteStart = 0;
    m_cursor = textCursor();
    m_sliceCharacters = kFirstSliceCharacters;
    m_firstSlice = true;
    insertSlice();
}

void SlicedPasteBox::insertSlice()
{
    if (!isPasting())
        return;
    if (m_cursor.document() != document()) {
        cancelPaste(); // another document was loaded
        return;
    }
    if (m_busy && m_busy() && !m_firstSlice) {
        m_next.start(1);
        return;
    }
    qsizetype length = qMin(m_sliceCharacters, m_paste.size() - m_pasteStart);
    const qsizetype end = m_pasteStart + length;
    if (end < m_paste.size()) {
        // After a line break where the slice holds one (never between CR and LF), and
        // never between the two halves of a character.
        const qsizetype lineEnd = m_paste.lastIndexOf(QLatin1Char('\n'), end - 1);
        if (lineEnd >= m_pasteStart)
            length = lineEnd + 1 - m_pasteStart;
        else if (m_paste[end - 1].isHighSurrogate() || m_paste[end - 1] == QLatin1Char('\r'))
            --length;
    }
    const QString slice = m_paste.sliced(m_pasteStart, length);
    m_pasteStart += length;

    QElapsedTimer clock;
    clock.start();
    const bool caretFollows = textCursor().position() == m_cursor.position() || m_firstSlice;
    if (m_firstSlice)
        m_cursor.beginEditBlock();
    else
        m_cursor.joinPreviousEditBlock();
    // The last slice, too, arrives while isPasting() holds.
    m_cursor.insertText(slice);
    m_cursor.endEditBlock();
    if (m_pasteStart >= m_paste.size())
        cancelPaste();
    m_firstSlice = false;
    if (caretFollows)
        setTextCursor(m_cursor);

    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (ms > 0.5)
        m_sliceCharacters = qBound(kMinSliceCharacters, qMin(2 * m_sliceCharacters, qsizetype(double(length) * kSliceMs / ms)),
                                   kMaxSliceCharacters);
    if (isPasting())
        m_next.start(0);
}
