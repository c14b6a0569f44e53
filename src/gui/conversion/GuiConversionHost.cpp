#include "gui/conversion/GuiConversionHost.h"

#include <utility>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "core/conversion/ConversionDriver.h"
#include "core/text/TextDecoding.h"
#include "gui/shell/DesignFonts.h"

namespace {

// The pinyin box's font for the layouts that need no alignment.
QFont proseFont()
{
    return DesignFonts::song(12);
}

// Slices stay between these sizes whatever the clock says.
constexpr qsizetype kMinSliceCharacters = 1024;
constexpr qsizetype kFirstSliceCharacters = 8192;
constexpr qsizetype kMaxSliceCharacters = 1 << 18;

} // namespace

GuiConversionHost::GuiConversionHost(Widgets widgets, Chooser chooser)
    : m_widgets(widgets)
    , m_chooser(std::move(chooser))
    , m_fill(widgets.progress, widgets.fill)
{
    m_sinceShown.start();
}

void GuiConversionHost::yieldToEvents()
{
    m_events.yield();
}

void GuiConversionHost::reportProgress(qsizetype done, qsizetype total)
{
    // Reported before every character: the one about to be converted is the done-th.
    m_position = done - 1;
    m_fill.show(done, total);
}

void GuiConversionHost::resetProgress()
{
    m_fill.reset();
}

void GuiConversionHost::clearOutput(Layout layout)
{
    ++m_conversions;
    // The strip's inner area, read once a conversion rather than at every character.
    m_fill.measure();
    m_layout = layout;
    m_afterCr = false;
    m_pending.clear();
    m_pendingStart = 0;
    m_nextLineIsPinyin = true;
    // Each conversion starts with small slices; they grow while the box keeps up.
    m_sliceCharacters = kFirstSliceCharacters;
    m_lastSliceLength = 0;
    m_sinceShown.restart();
    QPlainTextEdit *box = m_widgets.output;
    watchBox();
    const QScopedValueRollback editing(m_editing, true);
    m_intact = true;
    box->clear();
    // The box would give new text the look of where its caret was (a pinyin line's colour).
    box->setCurrentCharFormat(QTextCharFormat());
    // The above/below layout lines characters up under their syllables: only a font in
    // which a hanzi is exactly two pinyin letters wide keeps them there.
    const QFont font = layout == Layout::AboveBelow ? DesignFonts::mono(16) : proseFont();
    if (box->document()->defaultFont() != font)
        box->document()->setDefaultFont(font);
    box->setLineWrapMode(layout == Layout::AboveBelow ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void GuiConversionHost::appendOutput(QStringView text)
{
    // A CR alone and CR LF are both one line break in the box: "a\r\nb\rc" -> "a\nb\nc".
    TextDecoding::appendWithLineFeeds(m_pending, text, m_afterCr);
    // While the conversion runs the box takes one slice at a time; the conversion lets
    // events run in between.
    if (m_sinceShown.elapsed() >= m_showIntervalMs) {
        m_sinceShown.restart();
        insertSlice();
    }
}

void GuiConversionHost::flushOutput()
{
    m_sinceShown.restart();
    if (m_filling)
        return;
    const quint64 conversion = m_conversions;
    m_filling = true;
    m_stopFilling = false;
    QElapsedTimer turn;
    turn.start();
    while (hasPending()) {
        // Events run before a slice when the box took text moments ago (the last chunk
        // while the conversion ran, or the slice before).
        if (m_sinceSlice.isValid() && m_sinceSlice.elapsed() < kSliceMs) {
            QCoreApplication::processEvents();
            if (m_stopFilling || conversion != m_conversions)
                break;
            // The box lays out and paints the new text while events run: the next slice
            // aims at kSliceMs for the slice and its events together.
            const double turnMs = double(turn.nsecsElapsed()) / 1e6;
            if (m_lastSliceLength > 0 && turnMs > 1)
                m_sliceCharacters = qBound(
                    kMinSliceCharacters, qMin(2 * m_sliceCharacters, qsizetype(m_lastSliceLength * kSliceMs / turnMs)),
                    kMaxSliceCharacters);
        }
        turn.restart();
        insertSlice();
    }
    if (m_stopFilling && conversion == m_conversions) {
        m_pending.clear();
        m_pendingStart = 0;
        m_intact = false; // the rest of the output never came
    }
    m_filling = false;
    m_stopFilling = false;
}

void GuiConversionHost::stopFilling()
{
    if (m_filling)
        m_stopFilling = true;
}

void GuiConversionHost::discardOutput()
{
    // Counted as a new conversion: a fill that runs ends after its slice.
    ++m_conversions;
    m_pending.clear();
    m_pendingStart = 0;
    m_intact = false;
    const QScopedValueRollback editing(m_editing, true);
    m_widgets.output->clear();
    m_widgets.output->setCurrentCharFormat(QTextCharFormat());
}

void GuiConversionHost::insertSlice()
{
    if (!hasPending())
        return;
    qsizetype length = qMin(m_sliceCharacters, m_pending.size() - m_pendingStart);
    const qsizetype end = m_pendingStart + length;
    if (end < m_pending.size()) {
        // A slice ends after a line break where it holds one (a line pair gets its look
        // whole), and never between the two halves of a character.
        const qsizetype lineEnd = m_pending.lastIndexOf(QLatin1Char('\n'), end - 1);
        if (lineEnd >= m_pendingStart)
            length = lineEnd + 1 - m_pendingStart;
        else if (length > 1 && m_pending[end - 1].isHighSurrogate())
            --length;
    }
    const QStringView slice = QStringView(m_pending).sliced(m_pendingStart, length);

    QElapsedTimer clock;
    clock.start();
    QPlainTextEdit *box = m_widgets.output;
    watchBox();
    const QScopedValueRollback editing(m_editing, true);
    if (m_layout == Layout::AboveBelow) {
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        insertAboveBelowLines(cursor, slice);
        cursor.endEditBlock();
    } else if (box->document()->isEmpty()) {
        // Into an empty box the text goes ten times faster this way than through a
        // cursor (the box lays the text out once instead of block by block).
        box->setPlainText(slice.toString());
    } else {
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        cursor.insertText(slice.toString());
        cursor.endEditBlock();
    }
    m_pendingStart += length;
    if (!hasPending()) {
        m_pending.clear();
        m_pendingStart = 0;
    }

    const double ms = double(clock.nsecsElapsed()) / 1e6;
    m_lastSliceLength = length;
    m_sinceSlice.start();
    // A slice that alone took longer than a whole turn should makes the next one smaller.
    if (ms > kSliceMs)
        m_sliceCharacters = qMax(kMinSliceCharacters, qsizetype(double(length) * kSliceMs / ms));
}

void GuiConversionHost::insertAboveBelowLines(QTextCursor &cursor, QStringView text)
{
    const QPlainTextEdit &box = *m_widgets.output;
    QTextCharFormat pinyin;
    pinyin.setForeground(pinyinLineColour(box));
    const QTextCharFormat characters;
    const QTextBlockFormat pinyinBlock;
    QTextBlockFormat characterBlock;
    characterBlock.setBottomMargin(spaceAfterCharacterLine(box));
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), from);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        if (end > from)
            cursor.insertText(text.sliced(from, end - from).toString(), m_nextLineIsPinyin ? pinyin : characters);
        if (lineBreak < 0)
            break;
        m_nextLineIsPinyin = !m_nextLineIsPinyin;
        cursor.insertBlock(m_nextLineIsPinyin ? pinyinBlock : characterBlock, m_nextLineIsPinyin ? pinyin : characters);
        from = lineBreak + 1;
    }
}

void GuiConversionHost::watchBox()
{
    QTextDocument *document = m_widgets.output->document();
    if (document == m_watched)
        return;
    // Another document (a file opened into the box) is not the output.
    if (m_watched)
        m_intact = false;
    m_watched = document;
    QObject::connect(document, &QTextDocument::contentsChange, m_widgets.output,
                     [this, document](int, int removed, int added) {
                         if (document == m_watched && !m_editing && (removed > 0 || added > 0))
                             m_intact = false;
                     });
}

bool GuiConversionHost::holdsOutput() const
{
    return m_intact && m_widgets.output->document() == m_watched && !hasPending() && !m_filling;
}

void GuiConversionHost::replaceOutput(qsizetype position, qsizetype removed, QStringView text)
{
    QPlainTextEdit *box = m_widgets.output;
    const QScopedValueRollback editing(m_editing, true);
    QTextCursor cursor(box->document());
    cursor.setPosition(int(position));
    cursor.setPosition(int(position + removed), QTextCursor::KeepAnchor);
    const bool toEnd = cursor.atEnd();
    if (toEnd && text.size() > ConversionDriver::kLargestReplacement) {
        // Like a conversion's output: a slice at a time, when the conversion has ended.
        cursor.removeSelectedText();
        m_nextLineIsPinyin = true;
        m_pending = text.toString();
        m_pendingStart = 0;
        m_sliceCharacters = kFirstSliceCharacters;
        m_lastSliceLength = 0;
        return;
    }
    cursor.beginEditBlock();
    if (m_layout == Layout::AboveBelow) {
        // Whole line pairs: the new ones take the pinyin and character lines' looks.
        cursor.removeSelectedText();
        const bool nextLineIsPinyin = std::exchange(m_nextLineIsPinyin, true);
        insertAboveBelowLines(cursor, text);
        m_nextLineIsPinyin = nextLineIsPinyin;
    } else {
        cursor.insertText(text.toString());
    }
    cursor.endEditBlock();
}

int GuiConversionHost::spaceAfterCharacterLine(const QPlainTextEdit &box)
{
    // Half a line: a pinyin line then clearly belongs to the characters below it.
    return QFontMetrics(box.document()->defaultFont()).height() / 2;
}

QColor GuiConversionHost::pinyinLineColour(const QPlainTextEdit &box)
{
    // Six tenths of the way from the background to the text colour, so that it suits
    // every skin: dark grey on white, a paler tone on a dark box.
    const QColor text = box.palette().color(QPalette::Text);
    const QColor base = box.palette().color(QPalette::Base);
    constexpr double kTowardsText = 0.6;
    const auto mix = [](double from, double to) { return from + (to - from) * kTowardsText; };
    return QColor::fromRgbF(float(mix(base.redF(), text.redF())), float(mix(base.greenF(), text.greenF())),
                            float(mix(base.blueF(), text.blueF())));
}

QString GuiConversionHost::choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before,
                                        QStringView after, qsizetype unitOffset)
{
    QStringList items;
    for (QStringView r : readings)
        items << r.toString();
    const QString answer = m_chooser
        ? m_chooser(m_position + unitOffset, character, items, before.toString(), after.toString())
        : QString();
    m_events.restart();
    return answer;
}
