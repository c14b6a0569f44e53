#pragma once

#include <functional>

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"
#include "core/conversion/ReadingInContext.h"

class Dictionary;
class IniFile;
class QTextEdit;
class QWidget;
class QTimer;
class ReadingPopup;
class ToolPanel;

// 即指即译: a click on a character of the Chinese box shows the character after the caret
// with its reading in the pop-up, near the pointer: the reading the conversion gives it in
// its context, in the layout of the pinyin box and the current modes (ReadingInContext); the pop-up hides after seven idle
// ticks of Timer2, whose counter the tool panel shares, or at once after a click on a
// character that gets none (the end of the text, a line break, ASCII or a symbol by the
// narrow rule) or beside the text (its padding, after the end of a line). [其他] 即指即译 holding "False" switches it
// off. The right button opens the edit menu instead, and never shows or hides the pop-up.
class PointAndTranslate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PointAndTranslate)

public:
    struct Services
    {
        QTextEdit &chineseBox; // Text1
        ReadingPopup &popup;
        ToolPanel &toolPanel; // its idle-tick counter
        const Dictionary &dictionary;
        const IniFile &settings; // [其他] 即指即译
        const ConversionSettings &modes; // the program's recognition modes
        std::function<Layout()> layout; // of the conversion the pinyin box shows
        ReadingInContext::Answers answers; // the manual mode's, by position in the input
    };

    explicit PointAndTranslate(const Services &services, QObject *parent = nullptr);
    ~PointAndTranslate() override;

    QTimer &timer() const { return *m_timer; }
    ReadingPopup &popup() const { return m_popup; }

signals:
    // The right button was released over the box: the edit menu opens there.
    void editMenuRequested(QTextEdit *box, QPoint globalPosition);

public slots:
    // A mouse button released over the box, at a position in the box's viewport.
    void buttonReleased(Qt::MouseButton button, QPoint position);
    // One tick of Timer2.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit &m_chineseBox; // Text1
    QPointer<QWidget> m_viewport; // the box's viewport, whose mouse events come here
    ReadingPopup &m_popup;
    ToolPanel &m_toolPanel;
    const Dictionary &m_dictionary;
    const IniFile &m_settings;
    const ConversionSettings &m_modes;
    std::function<Layout()> m_layout;
    ReadingInContext::Answers m_answers;
    QTimer *m_timer;
    QPoint m_pointer; // PointerPos: the last position the pointer moved to in the box
};
