#pragma once

#include <QWidget>

class QScreen;
class QTimer;
class UrlOpener;

// The splash and about window Form3: a borderless, always-on-top picture, centred on the
// screen of the main window, that closes itself after seven ticks of 400 ms (2.8 s) or at a click anywhere. Two
// click areas lie over the picture's addresses: Label13 opens the web site, Label2 a
// new mail to the maker. It is the only window the skin leaves alone.
class SplashWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(UrlOpener &urlOpener, QWidget *parent = nullptr);

    // In the middle of the screen's work area.
    void centreOn(const QScreen *screen);

    int ticks() const { return m_ticks; }
    QTimer &timer() const { return *m_timer; }

    // The address of the mail link: the feedback address with a fixed subject.
    static QUrl feedbackMailUrl();

public slots:
    // One tick of Timer1: the counter starts at 1; when it passes 7 the window closes.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    UrlOpener &m_urlOpener;
    QPixmap m_picture;
    QTimer *m_timer;
    int m_ticks = 1;
};
