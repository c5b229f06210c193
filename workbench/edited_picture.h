#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/picture.h"

namespace hintloom {

// A square of the picture set to a value: 1-based, as authors count; 0 empty, else a colour number.
struct SquareEdit {
    int row = 0;
    int column = 0;
    uint8_t value = 0;

    bool operator==(const SquareEdit&) const = default;
};

// A hint line an edit changes: as the puzzle has it (with the line it was read from) and as the
// edited picture gives it.
struct HintChange {
    Axis axis = Axis::Rows;
    int index = 0;  // 1-based
    HintLine before;
    HintLine after;
};

// A puzzle's hints made from its picture as edited. Lines the picture gives as the puzzle has them
// keep the puzzle's own hint lines, as written (and with their source lines).
class EditedPicture {
  public:
    // `goal` must be the puzzle's size, its values 0 to the puzzle's colours; a Failure when one
    // of its runs is longer than a hint holds.
    EditedPicture(const Puzzle& puzzle, Picture goal);

    const Puzzle& puzzle() const { return puzzle_; }
    const Picture& goal() const { return goal_; }
    // The puzzle with the goal's hints.
    const Puzzle& base() const { return base_; }

    // The goal with `edits` made.
    Picture PictureWith(const std::vector<SquareEdit>& edits) const;
    // The puzzle whose hints that picture gives; nothing when a run would be longer than a hint
    // holds.
    std::optional<Puzzle> PuzzleWith(const std::vector<SquareEdit>& edits) const;
    // The lines of that puzzle that differ from the puzzle's, columns first, as a description has
    // them.
    std::vector<HintChange> ChangesWith(const Puzzle& edited) const;

  private:
    Puzzle puzzle_;
    Picture goal_;
    Puzzle base_;  // the goal's hints
};

// How many of the hint numbers differ: those past the longest common start and end of the two
// lines' runs.
int NumbersChanged(const HintChange& change);

}  // namespace hintloom
