/*
 * Ties pictures to hints in both directions: a picture is tested line by line against a puzzle's
 * hints, or a puzzle is built from the hints a picture yields.
 */
#include "solver/picture.h"

#include <string>

#include "base/failure.h"
#include "model/picture_hints.h"
#include "model/picture_runs.h"

namespace hintloom {

bool SatisfiesHints(const Puzzle& puzzle, const Picture& picture) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    // The signed fields are tested because a negative size cast to size_t becomes huge. The sizes
    // must agree before the loops below index by them.
    if (puzzle.width < 0 || puzzle.height < 0 || picture.size() != width * height ||
        puzzle.columns.size() != width || puzzle.rows.size() != height) {
        return false;
    }
    for (const uint8_t value : picture) {
        if (value > kMaxColours) return false;
    }
    for (size_t c = 0; c < width; ++c) {
        // A column starts at square c and steps by width; a row starts at r * width and steps by
        // 1.
        if (!PictureLineGives(picture, c, width, height, puzzle.columns[c])) return false;
    }
    for (size_t r = 0; r < height; ++r) {
        if (!PictureLineGives(picture, r * width, 1, width, puzzle.rows[r])) return false;
    }
    return true;
}

Puzzle PuzzleOfPicture(int width, int height, int colours, const Picture& picture) {
    PictureHints hints = HintsOfPicture(picture, width, height);
    // Only the first overlong run is reported.
    if (!hints.fits()) throw Failure("the picture", OverlongText(hints.overlong.front()));
    Puzzle puzzle;
    puzzle.width = static_cast<int16_t>(width);
    puzzle.height = static_cast<int16_t>(height);
    for (int c = 0; c < colours; ++c) {
        puzzle.colours.push_back({.code = std::string(1, static_cast<char>('A' + c))});
    }
    puzzle.columns = std::move(hints.columns);
    puzzle.rows = std::move(hints.rows);
    return puzzle;
}

}  // namespace hintloom
