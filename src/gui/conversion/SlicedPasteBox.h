#pragma once

#include <functional>

#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

// The Chinese box Text1: a plain-text box (PlainTextBox) that takes a long pasted text a
// slice at a time, events running between two slices, each slice sized to cost the box
// and the conversion it starts about kSliceMs. Taken whole, a megabyte would hold the
// window for a second while the box lays it out. The slices go where the paste went and
// the caret follows them while it stays at their end; 撤销 takes the paste back whole.
class SlicedPasteBox final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlicedPasteBox)

public:
    // Pastes longer than this come in slices.
    static constexpr qsizetype kSliceThreshold = 1 << 13;
    static constexpr int kSliceMs = 25;

    explicit SlicedPasteBox(QWidget *parent = nullptr);

    // A paste's slices are still to come, or the last one is going in.
    bool isPasting() const { return !m_paste.isEmpty(); }
    // The rest of a paste is dropped (清除, another text loaded).
    void cancelPaste();
    // While busy() answers true (a conversion runs), the next slice waits.
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertSlice();

    QString m_paste; // the text still to insert, from m_pasteStart
    qsizetype m_pasteStart = 0;
    QTextCursor m_cursor; // where the next slice goes
    qsizetype m_sliceCharacters = 0;
    bool m_firstSlice = true;
    QTimer m_next;
    std::function<bool()> m_busy;
};
