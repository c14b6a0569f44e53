#pragma once

#include <QString>

class DialogRunner;
class IniFile;
class MessageBoxes;
class UrlOpener;

// What the main window and its dialogs need from outside: option.ini, the way to show
// message boxes and to run modal dialogs, the handler of web and mail links, and the
// folder that holds the skins. The program passes the real ones; tests pass fakes and a
// temporary folder.
struct ShellServices final
{
    IniFile &settings;
    MessageBoxes &messageBoxes;
    DialogRunner &dialogRunner;
    UrlOpener &urlOpener;
    QString skinsFolder;
};
