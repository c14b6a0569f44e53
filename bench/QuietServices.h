#pragma once

#include "gui/shell/DialogRunner.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

// Services for the benchmarks that drive the program's window: no dialog, message box or
// link ever waits for a person.
namespace QuietServices {

class NoDialogs final : public DialogRunner
{
public:
    int run(QDialog &) override { return 0; }
};

class NoLinks final : public UrlOpener
{
public:
    bool open(const QUrl &) override { return true; }
};

class NoBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
};

} // namespace QuietServices
