#include "conversion/totals_check.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"

namespace hintloom {

namespace {

// The number as decimal text (a space before one of 0 or more), right-aligned in 10 characters.
std::string RightAligned(int32_t number) {
    std::string text = (number >= 0 ? " " : "") + std::to_string(number);
    std::string padded = std::string(10, ' ') + text;
    return padded.substr(padded.size() - 10);
}

void Count(const std::vector<HintLine>& lines, const char* axis, const Puzzle& puzzle,
           std::array<int32_t, kMaxColours + 1>& totals) {
    std::array<int64_t, kMaxColours + 1> sums{};
    for (const HintLine& line : lines) {
        for (Run run : line.runs) sums[std::min<size_t>(run.colour, kMaxColours)] += run.length;
    }
    for (size_t c = 1; c <= kMaxColours; ++c) {
        if (sums[c] > INT32_MAX) {
            throw Failure(puzzle.source, "the squares of colour " + std::to_string(c) + " in the " +
                                             axis + " add up past 2147483647");
        }
        totals[c] = static_cast<int32_t>(sums[c]);
    }
}

}  // namespace

SquareTotals CountSquares(const Puzzle& puzzle) {
    SquareTotals totals;
    Count(puzzle.columns, "columns", puzzle, totals.columns);
    Count(puzzle.rows, "rows", puzzle, totals.rows);
    return totals;
}

std::vector<TotalsMismatch> TotalsMismatches(const SquareTotals& totals, const Puzzle& puzzle) {
    std::vector<TotalsMismatch> mismatches;
    for (size_t c = 1; c <= kMaxColours; ++c) {
        if (totals.columns[c] == totals.rows[c]) continue;
        std::string code = c <= puzzle.colours.size() ? puzzle.colours[c - 1].code : "";
        mismatches.push_back(
            {static_cast<int>(c), std::string(Trim(code)), totals.columns[c], totals.rows[c]});
    }
    return mismatches;
}

std::string MismatchMessage(const TotalsMismatch& mismatch, std::string_view lineEnd) {
    return "Colour code " + Quoted(mismatch.code) + ":" + std::string(lineEnd) +
           RightAligned(mismatch.columns) + " squares according to column hints" +
           std::string(lineEnd) + RightAligned(mismatch.rows) + " squares according to row hints";
}

}  // namespace hintloom
