#include "formats/common/puzzle_file_limits.h"

#include <algorithm>
#include <string>

#include "base/failure.h"

namespace hintloom {

namespace {

void RequireRunsFit(const std::vector<HintLine>& lines, const char* item, const Puzzle& puzzle) {
    for (size_t k = 0; k < lines.size(); ++k) {
        size_t runs = lines[k].runs.size();
        if (runs <= kMostRuns) continue;
        throw Failure(puzzle.source, lines[k].sourceLine,
                      std::string(item) + " " + std::to_string(k + 1) + " " + WhyNotRunCount(runs));
    }
}

void RequireTextFits(const std::string& text, const char* what, int line, const Puzzle& puzzle) {
    if (text.size() <= kLongestText) return;
    throw Failure(puzzle.source, line,
                  std::string(what) + " takes " + std::to_string(text.size()) +
                      " bytes; a puzzle file holds at most " + std::to_string(kLongestText));
}

}  // namespace

std::string WhyNotRunCount(size_t runs) {
    return "has " + std::to_string(runs) + " runs; a puzzle file holds at most " +
           std::to_string(kMostRuns) + " in a column or row";
}

void RequirePuzzleFileLimits(const Puzzle& puzzle) {
    RequireTextFits(puzzle.title, "the title", puzzle.sourceLines.title, puzzle);
    RequireTextFits(puzzle.number, "the number", puzzle.sourceLines.number, puzzle);
    RequireRunsFit(puzzle.columns, "column", puzzle);
    RequireRunsFit(puzzle.rows, "row", puzzle);
}

}  // namespace hintloom
