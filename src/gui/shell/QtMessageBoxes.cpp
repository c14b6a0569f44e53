/*
 * Maps the toolkit-neutral icon and button choices onto QMessageBox, runs the box modally over the
 * parent and maps the clicked button back to an Answer. A FocusReturn on the parent lives for the
 * whole call, so it ends only after the box has closed.
 */
#include "gui/shell/QtMessageBoxes.h"

#include <QMessageBox>

#include "gui/shell/FocusReturn.h"

namespace {

QMessageBox::Icon toQtIcon(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    // None, and any value outside the enum, falls through to NoIcon.
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageBoxes::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxes::Buttons::Ok:
        return QMessageBox::Ok;
    case MessageBoxes::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxes::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxes::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBoxes::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum; such a box gets a single Ok.
    return QMessageBox::Ok;
}

} // namespace

MessageBoxes::Answer QtMessageBoxes::show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                                          Buttons buttons)
{
    const FocusReturn focusBack(parent);
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), parent);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        break;
    }
    // Anything else, such as Cancel, reads as No on a Yes/No box, which has no Cancel, and as
    // Cancel on every other box.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}
