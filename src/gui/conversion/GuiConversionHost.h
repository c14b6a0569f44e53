#pragma once

#include <functional>

#include <QColor>
#include <QElapsedTimer>
#include <QStringList>

#include "core/conversion/ConversionHost.h"
#include "gui/shell/EventYield.h"
#include "gui/shell/ProgressFill.h"

class QFrame;
class QTextCursor;
class QPlainTextEdit;
class QTextDocument;

// The window's side of a conversion: lets pending events run every few milliseconds (so
// 停止, typing and painting stay live while a whole novel converts at full speed), moves
// the red fill of the progress strip, fills the pinyin box with the finished chunks and
// asks the user about polyphones through the choose-pinyin dialog.
//
// The box takes text a slice at a time, each short enough that the window answers
// between two slices: a megabyte of pinyin taken at once would hold the window for a
// quarter of a second and more. The box (a plain-text box with PinyinBoxLayout) lays out
// only the lines it shows. In the above/below layout the box leaves room after each line
// of characters and draws the pinyin lines in a quieter colour; its text stays the
// layout's text.
class GuiConversionHost final : public ConversionHost
{
public:
    // Events run at least this often during a conversion: 停止 answers within it.
    static constexpr int kYieldIntervalMs = EventYield::kIntervalMs;
    // The pinyin box takes new text at most this often during a conversion: every
    // insertion makes it lay out and paint again, and a chunk of 5000 characters takes
    // the core well under a millisecond.
    static constexpr int kShowIntervalMs = 150;
    // What one slice of text may cost the box; events run between two slices.
    static constexpr int kSliceMs = 25;

    struct Widgets
    {
        QPlainTextEdit *output = nullptr; // text2
        QFrame *progress = nullptr; // picProgress
        QFrame *fill = nullptr; // picFill, inside it
    };
    // Asks about one polyphone at a position of the input; returns the reading to write.
    using Chooser = std::function<QString(qsizetype position, QChar character, const QStringList &readings,
                                          const QString &before, const QString &after)>;

    GuiConversionHost(Widgets widgets, Chooser chooser);

    void yieldToEvents() override;
    void reportProgress(qsizetype done, qsizetype total) override;
    void clearOutput(Layout layout) override;
    void appendOutput(QStringView text) override;
    QString choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before, QStringView after,
                         qsizetype unitOffset) override;
    // The box takes an edit's part of the output in place; a long part at the end comes
    // in slices like a conversion's output. It holds the output while nothing but this
    // host changed it and no fill was cut short.
    bool takesEdits() const override { return true; }
    bool holdsOutput() const override;
    void replaceOutput(qsizetype position, qsizetype removed, QStringView text) override;

    // Shows what the finished chunks wrote and the box has not taken yet, a slice at a
    // time with pending events run between slices; the page calls it when a conversion
    // ends, however it ends. Returns early after stopFilling() or when a new conversion
    // empties the box.
    void flushOutput();
    // While flushOutput() lets events run between its slices.
    bool isFilling() const { return m_filling; }
    // 停止 while the box fills: it keeps the lines it shows and takes no more.
    void stopFilling();
    // 清除: the box is emptied and takes nothing more of the conversion it showed.
    void discardOutput();
    // The fill's width back to zero.
    void resetProgress();

    // How often events run and the box takes new text during a conversion; tests make
    // both happen at every character and every chunk.
    void setYieldInterval(int milliseconds) { m_events.setInterval(milliseconds); }
    void setShowInterval(int milliseconds) { m_showIntervalMs = milliseconds; }

    // The above/below layout's look in the box: room after every line of characters (in
    // pixels) and the colour of the pinyin lines, between the box's text and background.
    static int spaceAfterCharacterLine(const QPlainTextEdit &box);
    static QColor pinyinLineColour(const QPlainTextEdit &box);

private:
    bool hasPending() const { return m_pendingStart < m_pending.size(); }
    void insertSlice();
    void insertAboveBelowLines(QTextCursor &cursor, QStringView text);
    // Notes the box's document, so that a change made by anything else is seen.
    void watchBox();

    Widgets m_widgets;
    Chooser m_chooser;
    qsizetype m_position = 0; // of the character being converted
    EventYield m_events;
    ProgressFill m_fill;
    QElapsedTimer m_sinceShown;
    int m_showIntervalMs = kShowIntervalMs;
    Layout m_layout = Layout::FullPinyin;
    QString m_pending; // finished chunks' text the box has not taken yet, from m_pendingStart
    qsizetype m_pendingStart = 0;
    qsizetype m_sliceCharacters = 8192;
    qsizetype m_lastSliceLength = 0;
    QElapsedTimer m_sinceSlice; // since the box last took a slice
    bool m_afterCr = false;
    bool m_filling = false;
    bool m_stopFilling = false;
    quint64 m_conversions = 0; // counts clearOutput calls: a fill ends when a new one starts
    bool m_nextLineIsPinyin = true; // above/below: the next line the box takes
    const QTextDocument *m_watched = nullptr; // the box's document this host watches
    bool m_editing = false; // while this host changes the box
    bool m_intact = false; // the box holds all output given, unchanged by anything else
};
