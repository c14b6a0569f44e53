#pragma once

#include <QFrame>

class ClickableLabel;
class QLabel;

// The point-and-translate pop-up Picture6: a borderless light-cyan box that shows a
// character with its reading in large red type ("中zhōnɡ"), framed, with the speaker
// picture Picture7 at its right end.
class ReadingPopup final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingPopup)

public:
    explicit ReadingPopup(QWidget *parent);

    // Draws the text and shows the pop-up with its top left corner there (in the parent's
    // coordinates), kept inside the parent.
    void showText(const QString &text, QPoint topLeft);
    QString text() const;

signals:
    // Picture7 was clicked.
    void speakRequested();

private:
    QLabel *m_text;
    ClickableLabel *m_speaker;
};
