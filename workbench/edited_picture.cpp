#include "workbench/edited_picture.h"

#include <algorithm>

#include "base/failure.h"
#include "model/picture_hints.h"

namespace hintloom {

namespace {

// The puzzle's own line where the picture gives it, else the picture's; false when the picture's
// cannot be a hint.
bool TakeLine(const Picture& picture, size_t first, size_t step, size_t count, const HintLine& own,
              HintLine& line) {
    PictureLineHint made = HintOfPictureLine(picture, first, step, count, &own);
    if (made.fits()) line = std::move(made.hint);
    return made.fits();
}

}  // namespace

EditedPicture::EditedPicture(const Puzzle& puzzle, Picture goal)
    : puzzle_(puzzle), goal_(std::move(goal)), base_(puzzle) {
    PictureHints hints = HintsOfPicture(goal_, puzzle.width, puzzle.height, &puzzle);
    if (!hints.fits()) {
        throw Failure(puzzle.source, "the goal's " + OverlongText(hints.overlong.front()));
    }
    base_.columns = std::move(hints.columns);
    base_.rows = std::move(hints.rows);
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
