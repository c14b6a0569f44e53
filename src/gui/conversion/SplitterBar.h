#pragma once

#include <QWidget>

// The invisible strip Image1 between the Chinese box and the pinyin box. It only shows
// the north-south resize cursor and reports the mouse; the main window moves it and the
// two boxes.
class SplitterBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplitterBar)

public:
    explicit SplitterBar(QWidget *parent = nullptr);

signals:
    void pressed();
    // y: the pointer's vertical position in pixels from the strip's top.
    void moved(qreal y);
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
