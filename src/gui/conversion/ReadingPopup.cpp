/*
 * Builds the reading pop-up: the constructor styles a framed light-cyan box of large red text with
 * a clickable speaker picture, forwards the picture's click as speakRequested and starts hidden.
 * showText sets the text, sizes the frame to it and places it inside the parent, above its
 * siblings.
 */
#include "gui/conversion/ReadingPopup.h"

#include <QHBoxLayout>
#include <QLabel>

#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/DesignFonts.h"

ReadingPopup::ReadingPopup(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_speaker(new ClickableLabel(this))
{
    // The style sheet's #Picture6 selectors match this name, so renaming one without the other
    // drops the colours.
    setObjectName(QStringLiteral("Picture6"));
    // Shape1, the frame drawn round the box.
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#Picture6 { background: rgb(192, 255, 255); border: 1px solid black; }"
                                 "#Picture6 QLabel { background: transparent; color: red; }"));
    m_text->setFont(DesignFonts::song(21.75));
    m_speaker->setObjectName(QStringLiteral("Picture7"));
    m_speaker->setToolTip(QStringLiteral("单击朗读拼音"));
    m_speaker->setCursor(Qt::PointingHandCursor);
    m_speaker->setPixmap(Artwork::icon(QStringLiteral("speaker")).pixmap(24, 24));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_text);
    layout->addWidget(m_speaker);
    connect(m_speaker, &ClickableLabel::clicked, this, &ReadingPopup::speakRequested);
    hide();
}

void ReadingPopup::showText(const QString &text, QPoint topLeft)
{
    m_text->setText(text);
    // Sizing first makes width() and height() below the new text's, which the clamp needs.
    adjustSize();
    if (parentWidget()) {
        const QSize room = parentWidget()->size();
        // E.g. parent 300 wide, pop-up 120, x 250 gives 180. If the pop-up is wider than the
        // parent, qMax keeps the bound at 0 and the pop-up sits at the left edge.
        topLeft.setX(qBound(0, topLeft.x(), qMax(0, room.width() - width())));
        topLeft.setY(qBound(0, topLeft.y(), qMax(0, room.height() - height())));
    }
    move(topLeft);
    show();
    raise();
}

QString ReadingPopup::text() const
{
    return m_text->text();
}
