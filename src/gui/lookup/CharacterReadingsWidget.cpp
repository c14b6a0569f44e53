#include "gui/lookup/CharacterReadingsWidget.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/dictionary/Dictionary.h"
#include "gui/shell/DesignFonts.h"

namespace {

// The design's text boxes, drawn as labels in a sunken white box: a CJK face's line is
// about 1.45 em high, more than the designed boxes hold, and a plain label centres the
// glyph where a line edit (or a label with selectable text, which lays out a whole
// document line from the top) cuts it.
QLabel *newTextBox(const QString &name, const QString &text, const QFont &font, QWidget *parent)
{
    auto *box = new QLabel(text, parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    return box;
}

} // namespace

CharacterReadingsWidget::CharacterReadingsWidget(const Dictionary &dictionary, const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_dictionary(dictionary)
    , m_polyphonePlace(design.polyphonePlace)
{
    m_readingBox =
        newTextBox(design.readingName, QStringLiteral("pīn"), DesignFonts::song(design.readingPointSize), this);
    m_characterBox = newTextBox(design.characterName, QStringLiteral("拼"), DesignFonts::hei(60), this);
    m_polyphoneFrame = new QGroupBox(design.frameCaption, this);
    m_polyphoneFrame->setObjectName(design.frameName);
    m_polyphoneList = new QListWidget(m_polyphoneFrame);
    m_polyphoneList->setObjectName(design.listName);
    m_polyphoneList->setFont(DesignFonts::song(15));
    auto *frameLayout = new QVBoxLayout(m_polyphoneFrame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_polyphoneList);

    m_readingHeight = QFontMetrics(m_readingBox->font()).height() + 6;
    m_glyphHeight = QFontMetrics(m_characterBox->font()).boundingRect(u'拼').height() + 8;
}

void CharacterReadingsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The reading takes one line of its face; the big character under it at least its
    // glyph (a CJK face's line is taller); the polyphone frame the rest of the width
    // beside them, or the rest of the height below them.
    constexpr int gap = 4;
    const int w = width();
    const int h = height();
    if (m_polyphonePlace == PolyphonePlace::Beside) {
        const int left = (w - gap) / 2;
        m_readingBox->setGeometry(0, 0, left, m_readingHeight);
        m_characterBox->setGeometry(0, m_readingHeight + gap, left, h - m_readingHeight - gap);
        m_polyphoneFrame->setGeometry(left + gap, 0, w - left - gap, h);
    } else {
        const int characterHeight = qMax(m_glyphHeight, (h - m_readingHeight) * 2 / 5);
        m_readingBox->setGeometry(0, 0, w, m_readingHeight);
        m_characterBox->setGeometry(0, m_readingHeight + gap, w, characterHeight);
        const int frameTop = m_readingHeight + gap + characterHeight + gap;
        m_polyphoneFrame->setGeometry(0, frameTop, w, h - frameTop);
    }
}

void CharacterReadingsWidget::showCharacter(QStringView character)
{
    m_characterBox->setText(character.toString());
    m_readingBox->setText(m_dictionary.lookUpReading(character).value_or(QStringView()).toString());
    m_polyphoneList->clear();
    if (character.size() == 1)
        for (QStringView reading : m_dictionary.findPolyphoneReadings(character.front()))
            m_polyphoneList->addItem(reading.toString());
}

QString CharacterReadingsWidget::character() const
{
    return m_characterBox->text();
}

QString CharacterReadingsWidget::reading() const
{
    return m_readingBox->text();
}

QStringList CharacterReadingsWidget::polyphoneReadings() const
{
    QStringList readings;
    for (int i = 0; i < m_polyphoneList->count(); ++i)
        readings.append(m_polyphoneList->item(i)->text());
    return readings;
}
