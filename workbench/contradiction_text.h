#pragma once

#include <string>

#include "workbench/check_report.h"

namespace hintloom {

// Where check says the hints of a puzzle without a picture go wrong: the lines of its
// contradiction, each at its line of the description.

// "row 4 (R2, Y2, R4)"; "column 3 (0)" for an empty line, and "(2, 1)" in a puzzle of one colour.
std::string LineWithRuns(const Puzzle& puzzle, const PuzzleLine& line);

// One line of text for each line of the contradiction, the one where it shows first. Without one,
// where the solve found no picture and the input's time ran out, a line that says so; else empty.
std::string ContradictionText(const CheckOutcome& outcome);

// The JSON text of the contradiction's lines, [{"axis": "column", "index": 3, "line": 19}, ...],
// "line" null where no description line gave the hint; [] when there is a picture, null when
// undecided or not looked for.
std::string ContradictionJson(const CheckOutcome& outcome);

}  // namespace hintloom
