#pragma once

#include <string>

#include "conversion/write_it.h"
#include "workbench/until_unique.h"

namespace hintloom {

// What suggest --until-unique prints: the puzzle's warnings and verdict as check prints them, then
// how far the plan got and each step numbered, with the hint lines it changes.
std::string PlanText(const std::string& input, const CheckedPuzzle& checked, const UniquePlan& plan,
                     double timeLimit, const Remedies& remedies);

// The same as one line of JSON: "input", "verdict", "goal", "reached", "timed_out", "steps" (each
// as suggest --json lists a suggestion) and "error".
std::string PlanJson(const std::string& input, const CheckedPuzzle& checked,
                     const UniquePlan& plan);

// "3 edits", "1 edit".
std::string EditCount(size_t count);

}  // namespace hintloom
