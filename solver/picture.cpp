/*
 * Converts between pictures and hints. Both directions walk the flat picture as strided lines:
 * column c starts at square c and steps by the width, row r starts at r * width and steps by 1.
 * One checks a picture against given hints, the other reads the hints off a picture.
 */
#include "solver/picture.h"

#include <string>

#include "model/picture_runs.h"

namespace hintloom {
namespace {

HintLine HintOf(const std::vector<PictureRun>& runs) {
    HintLine line;
    for (const PictureRun& run : runs) {
        // A hint's length is one byte, so a run of 256 squares would be stored as 0.
        line.runs.push_back({.colour = run.colour, .length = static_cast<uint8_t>(run.length)});
    }
    return line;
}

}  // namespace

bool SatisfiesHints(const Puzzle& puzzle, const Picture& picture) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    // Signs are tested before the casts are relied on, as a negative size casts to a huge one; the
    // size checks keep the lookups below in bounds.
    if (puzzle.width < 0 || puzzle.height < 0 || picture.size() != width * height ||
        puzzle.columns.size() != width || puzzle.rows.size() != height) {
        return false;
    }
    for (const uint8_t value : picture) {
        if (value > kMaxColours) return false;
    }
    for (size_t c = 0; c < width; ++c) {
        if (!PictureLineGives(picture, c, width, height, puzzle.columns[c])) return false;
    }
    for (size_t r = 0; r < height; ++r) {
        if (!PictureLineGives(picture, r * width, 1, width, puzzle.rows[r])) return false;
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
    for (size_t c = 0; c < w; ++c)
        puzzle.columns.push_back(HintOf(RunsOfPictureLine(picture, c, w, h)));
    for (size_t r = 0; r < h; ++r)
        puzzle.rows.push_back(HintOf(RunsOfPictureLine(picture, r * w, 1, w)));
    return puzzle;
}

}  // namespace hintloom
