#include "solver/picture.h"

#include <string>

namespace hintloom {
namespace {

// A run as a picture shows it, however long.
struct PictureRun {
    uint8_t colour = 0;
    size_t length = 0;

    bool operator==(const PictureRun&) const = default;
};

// The runs of `count` squares of `picture`, from `first` on, `step` apart.
std::vector<PictureRun> RunsOfLine(const Picture& picture, size_t first, size_t step,
                                   size_t count) {
    std::vector<PictureRun> runs;
    uint8_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t value = picture[first + i * step];
        if (value != 0 && value == previous) {
            ++runs.back().length;
        } else if (value != 0) {
            runs.push_back({.colour = value, .length = 1});
        }
        previous = value;
    }
    return runs;
}

std::vector<PictureRun> WithoutEmptyRuns(const std::vector<Run>& runs) {
    std::vector<PictureRun> kept;
    for (const Run& run : runs) {
        if (run.length > 0) kept.push_back({.colour = run.colour, .length = run.length});
    }
    return kept;
}

HintLine HintOf(const std::vector<PictureRun>& runs) {
    HintLine line;
    for (const PictureRun& run : runs) {
        line.runs.push_back({.colour = run.colour, .length = static_cast<uint8_t>(run.length)});
    }
    return line;
}

}  // namespace

bool SatisfiesHints(const Puzzle& puzzle, const Picture& picture) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    if (puzzle.width < 0 || puzzle.height < 0 || picture.size() != width * height ||
        puzzle.columns.size() != width || puzzle.rows.size() != height) {
        return false;
    }
    for (const uint8_t value : picture) {
        if (value > kMaxColours) return false;
    }
    for (size_t c = 0; c < width; ++c) {
        if (RunsOfLine(picture, c, width, height) != WithoutEmptyRuns(puzzle.columns[c].runs)) {
            return false;
        }
    }
    for (size_t r = 0; r < height; ++r) {
        if (RunsOfLine(picture, r * width, 1, width) != WithoutEmptyRuns(puzzle.rows[r].runs)) {
            return false;
        }
    }
    return true;
}

Puzzle PuzzleOfPicture(int width, int height, int colours, const Picture& picture) {
    Puzzle puzzle;
    puzzle.width = static_cast<int16_t>(width);
    puzzle.height = static_cast<int16_t>(height);
    for (int c = 0; c < colours; ++c) {
        puzzle.colours.push_back({.code = std::string(1, static_cast<char>('A' + c))});
    }
    const auto w = static_cast<size_t>(width);
    const auto h = static_cast<size_t>(height);
    for (size_t c = 0; c < w; ++c) puzzle.columns.push_back(HintOf(RunsOfLine(picture, c, w, h)));
    for (size_t r = 0; r < h; ++r) puzzle.rows.push_back(HintOf(RunsOfLine(picture, r * w, 1, w)));
    return puzzle;
}

}  // namespace hintloom
