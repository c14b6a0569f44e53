/*
 * Translates a study-rule message's icon and button set into the program's message-box enums,
 * shows it, and reduces the user's answer to a single bool.
 */
#include "gui/study/StudyMessageBox.h"

#include <QString>

namespace {

// Error and any value not listed fall through to the error icon.
MessageBoxes::Icon iconOf(StudyMessage::Icon icon)
{
    switch (icon) {
    case StudyMessage::Icon::Information:
        return MessageBoxes::Icon::Information;
    case StudyMessage::Icon::Warning:
        return MessageBoxes::Icon::Warning;
    case StudyMessage::Icon::Error:
        break;
    }
    return MessageBoxes::Icon::Error;
}

// Ok and any value not listed give a single OK button.
MessageBoxes::Buttons buttonsOf(StudyMessage::Buttons buttons)
{
    switch (buttons) {
    case StudyMessage::Buttons::OkCancel:
        return MessageBoxes::Buttons::OkCancel;
    case StudyMessage::Buttons::YesNo:
        return MessageBoxes::Buttons::YesNo;
    case StudyMessage::Buttons::Ok:
        break;
    }
    return MessageBoxes::Buttons::Ok;
}

} // namespace

bool StudyMessageBox::show(MessageBoxes &boxes, QWidget *parent, const StudyMessage &message)
{
    const MessageBoxes::Answer answer = boxes.show(parent, message.title.toString(), message.text.toString(),
                                                   iconOf(message.icon), buttonsOf(message.buttons));
    // Cancel, No or any other answer gives false. A plain notice with only OK gives true once it
    // is acknowledged.
    return answer == MessageBoxes::Answer::Ok || answer == MessageBoxes::Answer::Yes;
}
