#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/puzzle.h"
#include "model/square_totals.h"

namespace hintloom {

// A colour whose squares counted down the columns differ from those counted across the rows.
struct TotalsMismatch {
    int colour = 0;  // its number, 1..9
    std::string code;
    int32_t columns = 0;
    int32_t rows = 0;

    bool operator==(const TotalsMismatch&) const = default;
};

// The squares of each colour in the puzzle's columns and in its rows, as a puzzle file holds them
// (read back, with no description to count them while reading). A Failure when a colour's squares
// pass 32 bits.
SquareTotals CountSquares(const Puzzle& puzzle);

// Every colour 1..9 whose two totals differ, lowest colour first.
std::vector<TotalsMismatch> TotalsMismatches(const SquareTotals& totals, const Puzzle& puzzle);

// The mismatch as the message box shows it, three lines parted by `lineEnd`:
//   Colour code 'B':
//          120 squares according to column hints
//          118 squares according to row hints
std::string MismatchMessage(const TotalsMismatch& mismatch, std::string_view lineEnd);

}  // namespace hintloom
