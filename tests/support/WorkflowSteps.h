#pragma once

#include <QSignalSpy>

#include "gui/update/UpdateWorkflow.h"

// A step of the update's work run to its report, or a failure saying "no report" when
// none comes within waitMs.
namespace WorkflowSteps {

template <typename Signal>
UpdateWorkflow::Result run(UpdateWorkflow &workflow, Signal signal, void (UpdateWorkflow::*step)(), int waitMs)
{
    QSignalSpy reported(&workflow, signal);
    (workflow.*step)();
    if (reported.isEmpty() && !reported.wait(waitMs))
        return {UpdateWorkflow::Outcome::Failed, {}, QStringLiteral("no report"), false};
    return reported.first().first().template value<UpdateWorkflow::Result>();
}

inline UpdateWorkflow::Result check(UpdateWorkflow &workflow, int waitMs)
{
    return run(workflow, &UpdateWorkflow::checked, &UpdateWorkflow::check, waitMs);
}

inline UpdateWorkflow::Result download(UpdateWorkflow &workflow, int waitMs)
{
    return run(workflow, &UpdateWorkflow::downloaded, &UpdateWorkflow::download, waitMs);
}

} // namespace WorkflowSteps
