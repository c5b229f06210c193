#include "workbench/check_summary.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace hintloom {

void CheckSummary::Add(const CheckOutcome& outcome) {
    ++puzzles;
    const CheckVerdict verdict = VerdictOf(outcome);
    // In CheckVerdict's order.
    size_t* const counts[] = {&unique, &multiple, &none, &undecided, &unsolved, &failed};
    ++*counts[static_cast<size_t>(verdict)];
    if (verdict == CheckVerdict::Unique && outcome.solved->difficulty == Difficulty::Line) {
        ++byLineLogic;
    }
}

std::string SummaryText(const CheckSummary& summary) {
    auto count = [](size_t n) { return std::to_string(n); };
    std::string text = count(summary.puzzles) + " puzzles: " + count(summary.unique) + " unique (" +
                       count(summary.byLineLogic) + " by line logic), " + count(summary.multiple) +
                       " with several pictures, " + count(summary.none) + " with none, " +
                       count(summary.undecided) + " undecided, " + count(summary.failed) +
                       " failed";
    if (summary.unsolved > 0) text += ", " + count(summary.unsolved) + " not solved";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "; %.1f s\n", summary.seconds);
    return text + seconds;
}

std::string SummaryJson(const CheckSummary& summary) {
    nlohmann::json counts = {
        {"puzzles", summary.puzzles},
        {NameOf(CheckVerdict::Unique), summary.unique},
        {"by_line_logic", summary.byLineLogic},
        {NameOf(CheckVerdict::Multiple), summary.multiple},
        {NameOf(CheckVerdict::None), summary.none},
        {NameOf(CheckVerdict::Undecided), summary.undecided},
        {NameOf(CheckVerdict::Unchecked), summary.unsolved},
        {NameOf(CheckVerdict::Error), summary.failed},
        {"seconds", summary.seconds},
    };
    return nlohmann::json{{"summary", counts}}.dump() + "\n";
}

}  // namespace hintloom
