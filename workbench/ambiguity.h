#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "solver/ambiguous_squares.h"
#include "solver/solver.h"
#include "workbench/remedies.h"

namespace hintloom {

// Which squares of a puzzle with several pictures an author still has to settle, for check and
// render alike.

// "4 ambiguous squares", "1 ambiguous square", or with "at least" before it when the list is
// incomplete.
std::string AmbiguousCount(const AmbiguousSquares& ambiguous);

// The count, why the list is incomplete when it is, then the squares: rows in a row that have the
// same columns as one ("4 ambiguous squares: rows 3-4, columns 3-4"; "row 2, columns 1-2, 5"), up
// to a dozen of those, then how many more squares there are ("; and 37 more").
std::string AmbiguousSquaresText(const AmbiguousSquares& ambiguous, const Remedies& remedies);

// The mark for an ambiguous square in a picture printed as text.
inline constexpr char kAmbiguousMark = '?';

// Puts kAmbiguousMark in each ambiguous square of a picture's rows.
void MarkAmbiguous(std::vector<std::string>& rows, const AmbiguousSquares& ambiguous);

// Each ambiguous square as [row, column], 1-based; unset unless every square was proven.
std::optional<std::vector<std::array<int, 2>>> AmbiguousList(
    const std::optional<AmbiguousSquares>& ambiguous);

}  // namespace hintloom
