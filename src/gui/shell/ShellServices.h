#pragma once

#include <QStringList>

class DialogRunner;
class IniFile;
class MessageBoxes;
class UrlOpener;

// What the main window and its dialogs need from outside: option.ini, the way to show
// message boxes and to run modal dialogs, the handler of web and mail links, and the
// folders that hold the skins, in search order (SkinFolders). The program passes the real
// ones; tests pass fakes and temporary folders.
struct ShellServices final
{
    IniFile &settings;
    MessageBoxes &messageBoxes;
    DialogRunner &dialogRunner;
    UrlOpener &urlOpener;
    QStringList skinFolders;
};
