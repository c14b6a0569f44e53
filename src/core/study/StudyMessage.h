#pragma once

#include <QStringView>

// A message box the study rules ask the page to show: its title, text, icon and buttons.
// The page maps it onto its message-box service; the texts are in StudyMessages.h.
struct StudyMessage final
{
    enum class Icon { Information, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo };

    QStringView title;
    QStringView text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;

    friend bool operator==(const StudyMessage &a, const StudyMessage &b)
    {
        return a.title == b.title && a.text == b.text && a.icon == b.icon && a.buttons == b.buttons;
    }
};
