#pragma once

class QDialog;

// Runs a modal dialog and returns its result (QDialog::Accepted or Rejected). The main
// window opens every modal dialog through this interface, so that tests can drive a
// dialog inside run() and never wait on a real modal loop.
class DialogRunner
{
public:
    virtual ~DialogRunner() = default;
    virtual int run(QDialog &dialog) = 0;
};
