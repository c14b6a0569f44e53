#include "GuiConversionHost.h"

#include <QCoreApplication>
#include <QFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "DesignFonts.h"

namespace {

// The pinyin box's font for the layouts that need no alignment.
QFont proseFont()
{
    return DesignFonts::song(12);
}

} // namespace

GuiConversionHost::GuiConversionHost(Widgets widgets, Chooser chooser)
    : m_widgets(widgets)
    , m_chooser(std::move(chooser))
{
    m_sinceYield.start();
}

void GuiConversionHost::yieldToEvents()
{
    // Called before every character: a look at the clock costs a few nanoseconds, letting
    // events run costs far more, so it happens only every kYieldIntervalMs.
    if (m_sinceYield.elapsed() < m_yieldIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceYield.restart();
}

void GuiConversionHost::reportProgress(qsizetype done, qsizetype total)
{
    if (!m_widgets.progress || !m_widgets.fill || total <= 0)
        return;
    const int width = int(done * m_widgets.progress->contentsRect().width() / total);
    if (width == m_fillWidth)
        return;
    m_fillWidth = width;
    m_widgets.fill->setGeometry(m_widgets.progress->contentsRect().left(), m_widgets.progress->contentsRect().top(),
                                width, m_widgets.progress->contentsRect().height());
}

void GuiConversionHost::resetProgress()
{
    m_fillWidth = 0;
    if (m_widgets.fill)
        m_widgets.fill->resize(0, m_widgets.fill->height());
}

void GuiConversionHost::clearOutput(Layout layout)
{
    m_afterCr = false;
    QTextEdit *box = m_widgets.output;
    box->clear();
    // The above/below layout lines characters up under their syllables: only a font in
    // which a hanzi is exactly two pinyin letters wide keeps them there.
    const QFont font = layout == Layout::AboveBelow ? DesignFonts::mono(16) : proseFont();
    if (box->document()->defaultFont() != font)
        box->document()->setDefaultFont(font);
    box->setLineWrapMode(layout == Layout::AboveBelow ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void GuiConversionHost::appendOutput(QStringView text)
{
    // A CR alone and CR LF are both one line break in the box.
    QString piece;
    piece.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n') && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = c == QLatin1Char('\r');
        piece += m_afterCr ? QChar(QLatin1Char('\n')) : c;
    }
    QTextCursor end(m_widgets.output->document());
    end.movePosition(QTextCursor::End);
    end.insertText(piece);
}

QString GuiConversionHost::choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before,
                                        QStringView after)
{
    QStringList items;
    for (QStringView r : readings)
        items << r.toString();
    const QString answer = m_chooser ? m_chooser(character, items, before.toString(), after.toString()) : QString();
    m_sinceYield.restart();
    return answer;
}
