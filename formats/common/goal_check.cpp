/*
 * Compares a picture with a puzzle's clues, rows before columns, and stops at the first mismatch.
 */
#include "formats/common/goal_check.h"

#include "model/picture_runs.h"

namespace hintloom {

std::optional<std::string> GoalMismatch(const Puzzle& puzzle, const std::vector<uint8_t>& picture,
                                        const std::string& what) {
    auto width = static_cast<size_t>(puzzle.width);
    auto height = static_cast<size_t>(puzzle.height);
    // Checked first, since the walks below index the picture by width and height.
    if (picture.size() != width * height) {
        return what + " has " + std::to_string(picture.size()) + " squares, not " +
               std::to_string(width * height);
    }
    for (size_t r = 0; r < height; ++r) {
        if (!PictureLineGives(picture, r * width, 1, width, puzzle.rows[r])) {
            return what + "'s row " + std::to_string(r + 1) + " does not give that row's clues";
        }
    }
    for (size_t c = 0; c < width; ++c) {
        // A column starts at square c and steps a whole row at a time: in a picture 5 wide, column
        // 3 covers squares 2, 7, 12 and on.
        if (!PictureLineGives(picture, c, width, height, puzzle.columns[c])) {
            return what + "'s column " + std::to_string(c + 1) +
                   " does not give that column's clues";
        }
    }
    return std::nullopt;
}

}  // namespace hintloom
