#pragma once

#include <functional>

#include <QDialog>
#include <QWidget>

#include "gui/shell/WindowDialogs.h"

// Runs no dialog for real: run is what the user does in it (by default nothing, so the
// dialog's result stays Rejected); releases hears every ReleaseTopmost, which
// runDialog does first, as the main window does.
class FakeWindowDialogs final : public WindowDialogs
{
public:
    std::function<int(QDialog &)> run;
    std::function<void()> releases;
    QWidget parent; // stands for the main window

    int runDialog(QDialog &dialog) override
    {
        releaseTopmost();
        return runSkinnedDialog(dialog);
    }
    int runSkinnedDialog(QDialog &dialog) override { return run ? run(dialog) : dialog.result(); }
    void releaseTopmost() override
    {
        if (releases)
            releases();
    }
    QWidget *window() override { return &parent; }
};
