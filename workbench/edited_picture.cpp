#include "workbench/edited_picture.h"

#include <algorithm>

#include "base/failure.h"
#include "model/picture_runs.h"

namespace hintloom {

namespace {

// Nothing for a run longer than a hint holds.
std::optional<HintLine> HintOfPictureLine(const Picture& picture, size_t first, size_t step,
                                          size_t count) {
    HintLine line;
    for (const PictureRun& run : RunsOfPictureLine(picture, first, step, count)) {
        if (run.length > kLongestRun) return std::nullopt;
        line.runs.push_back({.colour = run.colour, .length = static_cast<uint8_t>(run.length)});
    }
    // As a description writes an empty line, so that the puzzle can be written as one.
    if (line.runs.empty()) line.runs.push_back({.colour = 1, .length = 0});
    return line;
}

// The puzzle's own line where the picture gives it, else the picture's; false when the picture's
// cannot be a hint.
bool TakeLine(const Picture& picture, size_t first, size_t step, size_t count, const HintLine& own,
              HintLine& line) {
    if (PictureLineGives(picture, first, step, count, own)) {
        line = own;
        return true;
    }
    std::optional<HintLine> made = HintOfPictureLine(picture, first, step, count);
    if (made) line = std::move(*made);
    return made.has_value();
}

}  // namespace

EditedPicture::EditedPicture(const Puzzle& puzzle, Picture goal)
    : puzzle_(puzzle), goal_(std::move(goal)), base_(puzzle) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    bool fits = true;
    for (size_t r = 0; r < height; ++r) {
        fits &= TakeLine(goal_, r * width, 1, width, puzzle.rows[r], base_.rows[r]);
    }
    for (size_t c = 0; c < width; ++c) {
        fits &= TakeLine(goal_, c, width, height, puzzle.columns[c], base_.columns[c]);
    }
    if (!fits) {
        throw Failure(puzzle.source, "the goal has a run longer than the " +
                                         std::to_string(kLongestRun) + " squares a hint holds");
    }
}

Picture EditedPicture::PictureWith(const std::vector<SquareEdit>& edits) const {
    Picture picture = goal_;
    const auto width = static_cast<size_t>(puzzle_.width);
    for (const SquareEdit& edit : edits) {
        picture[static_cast<size_t>(edit.row - 1) * width + static_cast<size_t>(edit.column - 1)] =
            edit.value;
    }
    return picture;
}

std::optional<Puzzle> EditedPicture::PuzzleWith(const std::vector<SquareEdit>& edits) const {
    const Picture picture = PictureWith(edits);
    Puzzle edited = base_;
    const auto width = static_cast<size_t>(puzzle_.width);
    const auto height = static_cast<size_t>(puzzle_.height);
    for (const SquareEdit& edit : edits) {
        const auto r = static_cast<size_t>(edit.row - 1);
        const auto c = static_cast<size_t>(edit.column - 1);
        if (!TakeLine(picture, r * width, 1, width, puzzle_.rows[r], edited.rows[r]) ||
            !TakeLine(picture, c, width, height, puzzle_.columns[c], edited.columns[c])) {
            return std::nullopt;
        }
    }
    return edited;
}

std::vector<HintChange> EditedPicture::ChangesWith(const Puzzle& edited) const {
    std::vector<HintChange> changes;
    const auto compare = [&](Axis axis, const std::vector<HintLine>& before,
                             const std::vector<HintLine>& after) {
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i].shownRuns() == after[i].shownRuns()) continue;
            changes.push_back({axis, static_cast<int>(i + 1), before[i], after[i]});
        }
    };
    compare(Axis::Columns, puzzle_.columns, edited.columns);
    compare(Axis::Rows, puzzle_.rows, edited.rows);
    return changes;
}

int NumbersChanged(const HintChange& change) {
    const std::vector<Run> before = change.before.shownRuns();
    const std::vector<Run> after = change.after.shownRuns();
    const size_t shorter = std::min(before.size(), after.size());
    size_t start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    size_t end = 0;
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
        ++end;
    }
    return static_cast<int>(std::max(before.size(), after.size()) - start - end);
}

}  // namespace hintloom
