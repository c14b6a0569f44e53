/*
 * Sizes the fill frame from the strip's cached inner area; measure must have run before show,
 * which skips the move when the pixel width is unchanged.
 */
#include "gui/shell/ProgressFill.h"

#include <QFrame>

ProgressFill::ProgressFill(QFrame *strip, QFrame *fill)
    : m_strip(strip)
    , m_fill(fill)
{
}

void ProgressFill::measure()
{
    if (m_strip)
        m_area = m_strip->contentsRect();
}

void ProgressFill::placeAtStart()
{
    m_width = 0;
    if (m_fill)
        m_fill->setGeometry(m_area.left(), m_area.top(), 0, m_area.height());
}

void ProgressFill::show(qsizetype done, qsizetype total)
{
    if (!m_strip || !m_fill || total <= 0)
        return;
    // Truncates: 3 of 8 on 400 pixels gives 1200 / 8 = 150.
    const int width = int(done * m_area.width() / total);
    if (width == m_width)
        return;
    m_width = width;
    m_fill->setGeometry(m_area.left(), m_area.top(), width, m_area.height());
}

void ProgressFill::reset()
{
    m_width = 0;
    if (m_fill)
        m_fill->resize(0, m_fill->height());
}
