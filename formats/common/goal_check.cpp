#include "formats/common/goal_check.h"

#include <algorithm>
#include <iterator>

namespace hintloom {

namespace {

std::vector<Run> WithoutZeros(const std::vector<Run>& runs) {
    std::vector<Run> kept;
    std::ranges::copy_if(runs, std::back_inserter(kept), [](Run run) { return run.length > 0; });
    return kept;
}

// The runs `count` squares from `first`, `step` apart, give.
std::vector<Run> RunsOf(const std::vector<uint8_t>& picture, size_t first, size_t step,
                        size_t count) {
    std::vector<Run> runs;
    uint8_t previous = 0;
    for (size_t k = 0; k < count; ++k) {
        uint8_t square = picture[first + k * step];
        if (square != 0 && square == previous && runs.back().length < 255) {
            ++runs.back().length;
        } else if (square != 0) {
            runs.push_back({square, 1});
        }
        previous = square;
    }
    return runs;
}

}  // namespace

std::optional<std::string> GoalMismatch(const Puzzle& puzzle, const std::vector<uint8_t>& picture,
                                        const std::string& what) {
    auto width = static_cast<size_t>(puzzle.width);
    auto height = static_cast<size_t>(puzzle.height);
    if (picture.size() != width * height) {
        return what + " has " + std::to_string(picture.size()) + " squares, not " +
               std::to_string(width * height);
    }
    for (size_t r = 0; r < height; ++r) {
        if (RunsOf(picture, r * width, 1, width) != WithoutZeros(puzzle.rows[r].runs)) {
            return what + "'s row " + std::to_string(r + 1) + " does not give that row's clues";
        }
    }
    for (size_t c = 0; c < width; ++c) {
        if (RunsOf(picture, c, width, height) != WithoutZeros(puzzle.columns[c].runs)) {
            return what + "'s column " + std::to_string(c + 1) +
                   " does not give that column's clues";
        }
    }
    return std::nullopt;
}

}  // namespace hintloom
