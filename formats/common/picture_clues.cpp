#include "formats/common/picture_clues.h"

#include <optional>
#include <string>
#include <utility>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "formats/common/puzzle_file_limits.h"
#include "model/picture_runs.h"

namespace hintloom {

namespace {

// Where along a line of `count` squares, `first` on and `step` apart, the first run begins that is
// longer than a puzzle file holds, and its length; nothing when there is none.
std::optional<std::pair<size_t, size_t>> LongRun(const std::vector<uint8_t>& picture, size_t first,
                                                 size_t step, size_t count) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        uint8_t value = picture[first + i * step];
        if (value == 0) continue;
        if (i == 0 || picture[first + (i - 1) * step] != value) start = i;
        size_t length = i - start + 1;
        bool ends = i + 1 == count || picture[first + (i + 1) * step] != value;
        if (ends && length > static_cast<size_t>(kLongestRun)) return std::pair{start, length};
    }
    return std::nullopt;
}

HintLine HintOf(const std::vector<PictureRun>& runs, int line) {
    HintLine hint;
    hint.sourceLine = line;
    for (PictureRun run : runs) hint.runs.push_back({run.colour, static_cast<uint8_t>(run.length)});
    return hint;
}

}  // namespace

void SetCluesOfPicture(Puzzle& puzzle, const std::vector<uint8_t>& picture,
                       const std::vector<int>& rowLines) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    auto lineOf = [&](size_t row) { return rowLines.empty() ? 0 : rowLines[row]; };
    // At the run's first square where the picture has lines, a character a square.
    auto refuseLongRun = [&](const char* item, size_t k, size_t first, size_t step, size_t count,
                             bool row) {
        auto run = LongRun(picture, first, step, count);
        if (!run) return;
        int line = lineOf(row ? k : run->first);
        int column = static_cast<int>(row ? run->first : k) + 1;
        throw Failure(puzzle.source, line, column,
                      std::string(item) + " " + std::to_string(k + 1) + ": " +
                          WhyNotRunLength(std::to_string(run->second)));
    };
    for (size_t r = 0; r < height; ++r) {
        refuseLongRun("row", r, r * width, 1, width, true);
        puzzle.rows.push_back(HintOf(RunsOfPictureLine(picture, r * width, 1, width), lineOf(r)));
    }
    for (size_t c = 0; c < width; ++c) {
        refuseLongRun("column", c, c, width, height, false);
        puzzle.columns.push_back(HintOf(RunsOfPictureLine(picture, c, width, height), lineOf(0)));
    }
    WriteEmptyLinesAsZero(puzzle);
    RequirePuzzleFileLimits(puzzle);
}

}  // namespace hintloom
