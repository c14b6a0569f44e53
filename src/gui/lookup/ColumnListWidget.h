#pragma once

#include <QListWidget>

// A list in a fixed number of columns: the items fill each column top to bottom and go
// on in the next, and the list scrolls sideways when more columns are filled than it
// shows. The columns share the list's width: with 8 columns in 260 pixels each is 32
// pixels wide.
class ColumnListWidget final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnListWidget)

public:
    explicit ColumnListWidget(int columns, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // Replaces the items, one for each character of the text: "嗲" gives one item.
    void setCharacters(QStringView characters);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateGrid();

    int m_columns;
};
