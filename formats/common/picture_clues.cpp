/*
 * Reads the runs off each row and column of a picture and stores them as the puzzle's hints. The
 * hints are appended and their place tells which row or column they belong to, so the puzzle has
 * to come without any.
 */
#include "formats/common/picture_clues.h"

#include <string>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "formats/common/puzzle_file_limits.h"
#include "model/picture_runs.h"

namespace hintloom {

namespace {

HintLine HintOf(const std::vector<PictureRun>& runs, int line, const std::string& where,
                const Puzzle& puzzle) {
    HintLine hint;
    hint.sourceLine = line;
    for (PictureRun run : runs) {
        // Checked before the cast to a byte, in which a run of 256 would become 0.
        if (run.length > static_cast<size_t>(kLongestRun)) {
            throw Failure(puzzle.source, line, where + WhyNotRunLength(std::to_string(run.length)));
        }
        hint.runs.push_back({run.colour, static_cast<uint8_t>(run.length)});
    }
    return hint;
}

}  // namespace

void SetCluesOfPicture(Puzzle& puzzle, const std::vector<uint8_t>& picture,
                       const std::vector<int>& rowLines) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    // `rowLines` is either empty or holds a line for each row; a message names the row or column
    // where there is no line to point to.
    auto lineOf = [&](size_t row) { return rowLines.empty() ? 0 : rowLines[row]; };
    auto name = [&](const char* item, size_t k) {
        return rowLines.empty() ? std::string(item) + " " + std::to_string(k + 1) + ": "
                                : std::string();
    };
    for (size_t r = 0; r < height; ++r) {
        puzzle.rows.push_back(HintOf(RunsOfPictureLine(picture, r * width, 1, width), lineOf(r),
                                     name("row", r), puzzle));
    }
    for (size_t c = 0; c < width; ++c) {
        puzzle.columns.push_back(HintOf(RunsOfPictureLine(picture, c, width, height), lineOf(0),
                                        name("column", c), puzzle));
    }
    WriteEmptyLinesAsZero(puzzle);
    RequirePuzzleFileLimits(puzzle);
}

}  // namespace hintloom
