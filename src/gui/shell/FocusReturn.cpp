#include "gui/shell/FocusReturn.h"

#include <QApplication>

FocusReturn::FocusReturn(QWidget *fallback)
    : m_widget(QApplication::focusWidget())
{
    if (!m_widget && fallback)
        m_widget = fallback->window()->focusWidget();
}

FocusReturn::~FocusReturn()
{
    // A widget the dialog took away or hid keeps no claim on the focus.
    if (!m_widget || !m_widget->isVisible())
        return;
    m_widget->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}
