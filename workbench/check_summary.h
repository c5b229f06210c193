#pragma once

#include <cstddef>
#include <string>

#include "workbench/check_report.h"

namespace hintloom {

// What a batch of checks came to, counted from the very verdicts each input's line gives.
struct CheckSummary {
    size_t puzzles = 0;
    size_t unique = 0;
    size_t byLineLogic = 0;  // of the unique ones
    size_t multiple = 0;
    size_t none = 0;
    size_t undecided = 0;
    size_t unsolved = 0;  // with --no-solve, and no problem that rules a picture out
    size_t failed = 0;    // could not be read
    double seconds = 0;

    void Add(const CheckOutcome& outcome);
};

// "407 puzzles: 333 unique (120 by line logic), 60 with several pictures, 4 with none,
// 10 undecided, 3 failed; 42.6 s", and a line end.
std::string SummaryText(const CheckSummary& summary);

// One line of JSON whose only key is "summary".
std::string SummaryJson(const CheckSummary& summary);

}  // namespace hintloom
