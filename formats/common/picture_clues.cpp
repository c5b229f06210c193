#include "formats/common/picture_clues.h"

#include <algorithm>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "formats/common/puzzle_file_limits.h"
#include "model/picture_hints.h"

namespace hintloom {

namespace {

// The first row that does not fit, as the rows are read first, else the first column.
const OverlongRun& FirstRefused(const std::vector<OverlongRun>& overlong) {
    const auto row = std::ranges::find(overlong, Axis::Rows, &OverlongRun::axis);
    return row != overlong.end() ? *row : overlong.front();
}

}  // namespace

void SetCluesOfPicture(Puzzle& puzzle, const std::vector<uint8_t>& picture,
                       const std::vector<int>& rowLines) {
    PictureHints hints = HintsOfPicture(picture, puzzle.width, puzzle.height);
    auto lineOf = [&](size_t row) { return rowLines.empty() ? 0 : rowLines[row]; };
    if (!hints.fits()) {
        // At the run's first square where the picture has lines, a character a square.
        const OverlongRun& refused = FirstRefused(hints.overlong);
        const bool row = refused.axis == Axis::Rows;
        const auto index = static_cast<size_t>(refused.index - 1);
        throw Failure(puzzle.source, lineOf(row ? index : refused.first),
                      static_cast<int>(row ? refused.first : index) + 1, OverlongText(refused));
    }
    for (size_t r = 0; r < hints.rows.size(); ++r) hints.rows[r].sourceLine = lineOf(r);
    for (HintLine& column : hints.columns) column.sourceLine = lineOf(0);
    puzzle.rows = std::move(hints.rows);
    puzzle.columns = std::move(hints.columns);
    WriteEmptyLinesAsZero(puzzle);
    RequirePuzzleFileLimits(puzzle);
}

}  // namespace hintloom
