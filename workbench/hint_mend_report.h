#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "conversion/write_it.h"
#include "workbench/hint_mends.h"

namespace hintloom {

// "column 1 (R3) with R2"; a pair joined by "and".
std::string MendText(const HintMend& mend, const Puzzle& puzzle);

// What the puzzle is with the mend made: "one picture, solvable line by line".
std::string MendAchievedText(const HintMend& mend);

// What suggest prints for a puzzle with no picture: its warnings and verdict as check prints them,
// then each mend numbered, with the hint lines it changes, each at its file and line.
std::string HintMendsText(const std::string& input, const CheckedPuzzle& checked,
                          const HintMends& mends, double timeLimit, const Remedies& remedies);

// The same as one line of JSON, as suggest's for edits of a picture: "goal" null, and each
// suggestion "kind" "hints", with "verdict", "difficulty", "open_after_line" and "changes".
std::string HintMendsJson(const std::string& input, const CheckedPuzzle& checked,
                          const HintMends& mends);

// What check --mend looked for: a mend of hints that give no picture. Not sought where there is
// a picture or nothing could be read; no mends when memory ran out before the search ended.
struct CheckMend {
    bool sought = false;
    std::optional<HintMends> mends;
};

// check --mend's line: "cat.txt: the totals of R differ by 1; column 1 (R3) with R2 gives one
// picture, solvable line by line"; empty when no mend was sought.
std::string LikeliestSlipLine(const std::string& input, const Puzzle& puzzle,
                              const CheckMend& search, const Remedies& remedies);

// check --json's "mend" with --mend: null when none was sought, else "edits", "tried",
// "suggestions" and "error" as in suggest's JSON.
nlohmann::ordered_json CheckMendJson(const Puzzle& puzzle, const CheckMend& search);

}  // namespace hintloom
