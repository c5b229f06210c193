/*
 * Words a plan of edits for a reader, as text or as JSON. The text gives the verdict on the puzzle
 * as it was, then one line on how the search ended, then the steps numbered from 1; the JSON
 * carries the same outcome as separate fields.
 */
#include "workbench/plan_report.h"

#include "workbench/change_json.h"
#include "workbench/check_report.h"
#include "workbench/messages.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

using Json = nlohmann::ordered_json;

// The order of the tests matters: a goal reached without edits returns first, so a plan reached
// further down has a last step to describe. Running out of time is told apart from finding no
// plan, and both say how far the steps came, as in "after 2 edits: ..." or "as it is".
std::string HeadLine(const std::string& input, const UniquePlan& plan, const Remedies& remedies) {
    const size_t count = plan.steps.size();
    if (plan.reached && count == 0) return input + ": nothing to edit\n";
    // The last step is looked at only when there is one, since back() of an empty vector is
    // undefined.
    const std::string where =
        count == 0 ? std::string("as it is")
                   : "after " + EditCount(count) + ": " + AchievedText(plan.steps.back());
    if (plan.reached) {
        return input + ": a plan of " + EditCount(count) + " to " +
               AchievedText(plan.steps.back()) + ":\n";
    }
    if (plan.timedOut) {
        return input + ": the time ran out before a plan was found (" + where + ")" +
               AfterSemicolon(remedies.moreTime) + "\n";
    }
    return input + ": no plan found (" + where + ")\n";
}

}  // namespace

std::string EditCount(size_t count) {
    return std::to_string(count) + (count == 1 ? " edit" : " edits");
}

std::string PlanText(const std::string& input, const CheckedPuzzle& checked, const UniquePlan& plan,
                     double timeLimit, const Remedies& remedies) {
    std::string text = VerdictLines(input, checked, plan.original, timeLimit, remedies) +
                       HeadLine(input, plan, remedies);
    const Puzzle& puzzle = checked.puzzle;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const Suggestion& step = plan.steps[i];
        text += NumberedEntry(i + 1, EditsText(step.edits, puzzle) + ": " + AchievedText(step),
                              step.changes, puzzle);
    }
    return text;
}

std::string PlanJson(const std::string& input, const CheckedPuzzle& checked,
                     const UniquePlan& plan) {
    // Made an array at once, so that a plan without steps gives [] and not null.
    Json steps = Json::array();
    for (const Suggestion& step : plan.steps) steps.push_back(SuggestionJson(step, checked.puzzle));
    return Dumped({{"input", input},
                   {"verdict", NameOf(plan.original.verdict)},
                   {"goal", GoalSourceName(plan.goalSource)},
                   {"reached", plan.reached},
                   {"timed_out", plan.timedOut},
                   {"steps", std::move(steps)},
                   {"error", nullptr}});
}

}  // namespace hintloom
