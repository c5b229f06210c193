#pragma once

#include <functional>
#include <string>

#include "studio/latest_job.h"
#include "workbench/until_unique.h"

namespace hintloom {

// A plan of edits of the drawing's picture to one picture, as Make unique works it out and shows
// it, or why there is none.
struct PlanReport {
    Puzzle puzzle;  // the puzzle it was worked out for
    UniquePlan plan;
    std::string failure;  // why no plan could be made, or empty
};

using PlanFunction = std::function<UniquePlan(const Puzzle&, const Picture&, const AbortHook&)>;

// The plan of `suggest --until-unique` for the picture, which is the puzzle's own, on every core.
UniquePlan PlanToOnePicture(const Puzzle& puzzle, const Picture& picture, const AbortHook& abort);

// `plan` run, its Failure kept as the report's failure.
PlanReport PlanReportOf(const PlanFunction& plan, Puzzle puzzle, const Picture& picture,
                        const AbortHook& abort);

// What the window says of a plan: what it made, a line each step, or how far it got.
std::string PlanSummary(const PlanReport& report);

}  // namespace hintloom
