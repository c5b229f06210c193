/*
 * Checks a puzzle's title, number and run counts against what a puzzle file can hold. Faults
 * travel as returned values, so one chain of checks serves both a caller that probes and one that
 * wants an exception. The first fault ends the chain.
 */
#include "formats/common/puzzle_file_limits.h"

#include <algorithm>
#include <string>

#include "base/failure.h"

namespace hintloom {

namespace {

std::optional<Failure> RunsFault(const std::vector<HintLine>& lines, const char* item,
                                 const Puzzle& puzzle) {
    for (size_t k = 0; k < lines.size(); ++k) {
        size_t runs = lines[k].runs.size();
        if (runs <= kMostRuns) continue;
        // `k` counts from 0 but the message counts from 1: the line at k = 3 is reported as
        // "column 4".
        return Failure(
            puzzle.source, lines[k].sourceLine,
            std::string(item) + " " + std::to_string(k + 1) + " " + WhyNotRunCount(runs));
    }
    return std::nullopt;
}

std::optional<Failure> TextFault(const std::string& text, const char* what, int line,
                                 const Puzzle& puzzle) {
    // The limit is in bytes, so a title with multi-byte characters reaches it in fewer letters.
    if (text.size() <= kLongestText) return std::nullopt;
    return Failure(puzzle.source, line,
                   std::string(what) + " takes " + std::to_string(text.size()) +
                       " bytes; a puzzle file holds at most " + std::to_string(kLongestText));
}

}  // namespace

std::string WhyNotRunCount(size_t runs) {
    return "has " + std::to_string(runs) + " runs; a puzzle file holds at most " +
           std::to_string(kMostRuns) + " in a column or row";
}

std::optional<Failure> PuzzleFileLimitFault(const Puzzle& puzzle) {
    std::optional<Failure> fault =
        TextFault(puzzle.title, "the title", puzzle.sourceLines.title, puzzle);
    // The order of the checks decides which fault is reported when a puzzle has several.
    if (!fault) fault = TextFault(puzzle.number, "the number", puzzle.sourceLines.number, puzzle);
    if (!fault) fault = RunsFault(puzzle.columns, "column", puzzle);
    if (!fault) fault = RunsFault(puzzle.rows, "row", puzzle);
    return fault;
}

void RequirePuzzleFileLimits(const Puzzle& puzzle) {
    if (std::optional<Failure> fault = PuzzleFileLimitFault(puzzle)) throw std::move(*fault);
}

}  // namespace hintloom
