/*
 * Logs every box shown, then answers from the queue, oldest first, one answer per box.
 */
#include "support/FakeMessageBoxes.h"

MessageBoxes::Answer FakeMessageBoxes::show(QWidget *, const QString &title, const QString &text, Icon icon,
                                            Buttons buttons)
{
    m_shown.append({title, text, icon, buttons});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With the queue empty, YesNo and YesNoCancel get Yes, RetryCancel gets Retry, and Ok and
    // OkCancel fall through to Ok.
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    case Buttons::Ok:
    case Buttons::OkCancel:
        break;
    }
    return Answer::Ok;
}
