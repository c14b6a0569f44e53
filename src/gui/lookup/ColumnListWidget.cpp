/*
 * Lays a QListWidget out in a fixed number of columns. Items flow top to bottom and wrap, and the
 * grid cell is the viewport width divided by the column count. The vertical scroll bar stays off,
 * so items that do not fit go into further columns reached by scrolling sideways. updateGrid
 * computes the cell again on construction, on a new column count, on a resize, and on a font or
 * style change.
 */
#include "gui/lookup/ColumnListWidget.h"

#include <QEvent>
#include <QScrollBar>

ColumnListWidget::ColumnListWidget(int columns, QWidget *parent)
    : QListWidget(parent)
    , m_columns(qMax(1, columns))
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateGrid();
}

void ColumnListWidget::setColumns(int columns)
{
    // A count below one becomes one, so updateGrid never divides by zero.
    columns = qMax(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    updateGrid();
}

void ColumnListWidget::setCharacters(QStringView characters)
{
    QStringList items;
    items.reserve(characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // A character beyond the BMP is one item of two code units.
        const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        items.append(characters.mid(i, length).toString());
        i += length - 1;
    }
    // One layout for the whole run instead of one per item.
    setUpdatesEnabled(false);
    clear();
    addItems(items);
    setUpdatesEnabled(true);
}

void ColumnListWidget::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    updateGrid();
}

void ColumnListWidget::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGrid();
}

void ColumnListWidget::updateGrid()
{
    // A 260-pixel viewport with 8 columns gives cells 32 wide. A viewport narrower than the column
    // count still gets cells one pixel wide.
    const int width = qMax(1, viewport()->width() / m_columns);
    const int height = fontMetrics().height() + 2;
    if (gridSize() != QSize(width, height))
        setGridSize(QSize(width, height));
}
