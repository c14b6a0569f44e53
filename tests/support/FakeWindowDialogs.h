#pragma once

#include <functional>

#include <QDialog>
#include <QWidget>

#include "gui/shell/WindowDialogs.h"

// Runs no dialog for real: run() is what the user does in it (nothing by default, so
// the dialog's result stays Rejected); counts the ReleaseTopmost calls.
class FakeWindowDialogs final : public WindowDialogs
{
public:
    std::function<int(QDialog &)> run;
    int topmostReleases = 0;
    QWidget parent; // stands for the main window

    int runDialog(QDialog &dialog) override
    {
        ++topmostReleases;
        return runSkinnedDialog(dialog);
    }
    int runSkinnedDialog(QDialog &dialog) override { return run ? run(dialog) : dialog.result(); }
    void releaseTopmost() override { ++topmostReleases; }
    QWidget *window() override { return &parent; }
};
