#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What the command line of the program asks for:
//   yinyunxing                   the window
//   yinyunxing notes.txt         the window, then 导入 of notes.txt (a file manager's
//                                "Open with" passes the file this way)
//   yinyunxing --list-skins      the skins folders and skins it finds, on standard output
struct ProgramArguments final
{
    enum class Action { Start, ShowHelp, ShowVersion, ListSkins };

    Action action = Action::Start;
    QString fileToImport; // empty: none

    // Parses the arguments (the program name first). On a mistake returns nothing and
    // sets error to a one-line message. "--" ends the options, so that a file whose name
    // starts with "-" can be named: yinyunxing -- -notes.txt
    static std::optional<ProgramArguments> parse(const QStringList &arguments, QString &error);
    static QString helpText();
};
