#pragma once

#include <functional>

#include <QStringList>

#include "gui/shell/DialogRunner.h"

// Runs no modal loop: records each dialog's object name and hands the dialog to the
// test's handler, which may drive it (click, read) as a user would, and returns the
// handler's result (QDialog::Rejected without a handler).
class FakeDialogRunner final : public DialogRunner
{
public:
    int run(QDialog &dialog) override;

    void setHandler(std::function<int(QDialog &)> handler) { m_handler = std::move(handler); }
    const QStringList &ran() const { return m_ran; }

private:
    std::function<int(QDialog &)> m_handler;
    QStringList m_ran;
};
