#include "gui/conversion/SplitterBar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    // Nothing is painted: the strip lies over the gap between the two frames.
    setAttribute(Qt::WA_NoSystemBackground);
}

void SplitterBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit moved(event->position().y());
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released();
}
