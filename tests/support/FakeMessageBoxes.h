#pragma once

#include <QList>
#include <QString>

#include "gui/shell/MessageBoxes.h"

// Records every message box instead of showing it and answers from a queue
// (or with the box's first button when the queue is empty).
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Shown
    {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    Answer show(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) override;

    void queueAnswer(Answer answer) { m_answers.append(answer); }
    const QList<Shown> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QList<Answer> m_answers;
};
