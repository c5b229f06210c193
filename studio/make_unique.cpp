/*
 * Runs a search for edits that leave the hints with one picture and puts its outcome into words.
 * MainWindow hands PlanToOnePicture to PlanReportOf, which fills a PlanReport with the plan or the
 * failure. PlanSummary then turns that report into the text the window shows.
 */
#include "studio/make_unique.h"

#include <QThread>
#include <algorithm>

#include "studio/job_report.h"
#include "workbench/plan_report.h"
#include "workbench/suggest_report.h"

namespace hintloom {

UniquePlan PlanToOnePicture(const Puzzle& puzzle, const Picture& picture, const AbortHook& abort) {
    UntilUniqueOptions options;
    // At least one job: a count of 0 would leave none, and a negative one would become a huge
    // number when cast to unsigned.
    options.jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    options.abort = abort;
    return PlanUntilUnique(puzzle, picture, GoalSource::Given, options);
}

PlanReport PlanReportOf(const PlanFunction& plan, Puzzle puzzle, const Picture& picture,
                        const AbortHook& abort) {
    return ReportOn<PlanReport>(std::move(puzzle), "make a plan to one picture",
                                [&](PlanReport& report, const Puzzle& hints) {
                                    report.plan = plan(hints, picture, abort);
                                });
}

std::string PlanSummary(const PlanReport& report) {
    if (!report.failure.empty()) return report.failure;
    const UniquePlan& plan = report.plan;
    const size_t count = plan.steps.size();
    // Past this return a reached plan has at least one step, so back() has something to read; the
    // text for an unreached plan tests the count itself.
    if (plan.reached && count == 0) return "one picture already: nothing to edit";
    std::string text;
    if (plan.reached) {
        text = EditCount(count) + " made, to " + AchievedText(plan.steps.back()) + ":";
    } else {
        text = std::string(plan.timedOut ? "the time ran out before a plan was found"
                                         : "no plan found") +
               (count == 0 ? ""
                           : " (after " + EditCount(count) + ", " +
                                 AchievedText(plan.steps.back()) + ")") +
               "; nothing was changed";
    }
    for (const Suggestion& step : plan.steps) text += "\n" + EditsText(step.edits, report.puzzle);
    return text;
}

}  // namespace hintloom
