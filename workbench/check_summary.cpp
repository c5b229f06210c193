#include "workbench/check_summary.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

namespace hintloom {

void CheckSummary::Add(const CheckOutcome& outcome) {
    ++puzzles;
    std::string_view verdict = VerdictName(outcome);
    if (verdict == "unique") {
        ++unique;
        if (outcome.solved->difficulty == Difficulty::Line) ++byLineLogic;
    } else if (verdict == "multiple") {
        ++multiple;
    } else if (verdict == "none") {
        ++none;
    } else if (verdict == "undecided") {
        ++undecided;
    } else if (verdict == "unchecked") {
        ++unsolved;
    } else {
        ++failed;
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
        {"unique", summary.unique},
        {"by_line_logic", summary.byLineLogic},
        {"multiple", summary.multiple},
        {"none", summary.none},
        {"undecided", summary.undecided},
        {"unchecked", summary.unsolved},
        {"error", summary.failed},
        {"seconds", summary.seconds},
    };
    return nlohmann::json{{"summary", counts}}.dump() + "\n";
}

}  // namespace hintloom
