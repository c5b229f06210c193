#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "solver/picture.h"

namespace hintloom::testing {

inline Picture RandomPicture(std::mt19937& random, size_t squares, int colours, int emptyWeight) {
    Picture picture(squares);
    for (uint8_t& square : picture) {
        const int value = std::uniform_int_distribution(1 - emptyWeight, colours)(random);
        square = static_cast<uint8_t>(std::max(value, 0));
    }
    return picture;
}

// Up to 5x5 squares and 3 colours: the hints of a random picture or, when `mixed`, the columns of
// one and the rows of another, which mostly have no picture.
inline Puzzle RandomPuzzle(std::mt19937& random, bool mixed) {
    const int width = 1 + static_cast<int>(random() % 5);
    const int height = 1 + static_cast<int>(random() % 5);
    const int colours = 1 + static_cast<int>(random() % 3);
    const auto squares = static_cast<size_t>(width * height);
    const int emptyWeight = 1 + static_cast<int>(random() % 2);
    Puzzle puzzle = PuzzleOfPicture(width, height, colours,
                                    RandomPicture(random, squares, colours, emptyWeight));
    if (mixed) {
        puzzle.columns = PuzzleOfPicture(width, height, colours,
                                         RandomPicture(random, squares, colours, emptyWeight))
                             .columns;
    }
    return puzzle;
}

// Every picture of a small puzzle, row by row, each row one of those its hint allows, keeping
// only those whose columns can still become their hints; at most `enough` are kept.
class AllPictures {
  public:
    AllPictures(const Puzzle& puzzle, size_t enough)
        : puzzle_(puzzle),
          width_(static_cast<size_t>(puzzle.width)),
          height_(static_cast<size_t>(puzzle.height)),
          enough_(enough),
          picture_(width_ * height_, 0) {}

    std::vector<Picture> Find() {
        Fill(0, 0);
        return found_;
    }

  private:
    // Square by square; a column is checked as each of its squares is set.
    void Fill(size_t row, size_t column) {
        if (found_.size() >= enough_) return;
        if (row == height_) {
            if (SatisfiesHints(puzzle_, picture_)) found_.push_back(picture_);
            return;
        }
        if (column == width_) {
            if (RowMatches(row)) Fill(row + 1, 0);
            return;
        }
        for (int value = 0; value <= static_cast<int>(puzzle_.colours.size()); ++value) {
            picture_[row * width_ + column] = static_cast<uint8_t>(value);
            if (ColumnCanStillMatch(column, row + 1)) Fill(row, column + 1);
        }
    }

    std::vector<Run> RunsOf(size_t first, size_t step, size_t count) const {
        std::vector<Run> runs;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t value = picture_[first + i * step];
            if (value == 0) continue;
            if (i > 0 && picture_[first + (i - 1) * step] == value) {
                ++runs.back().length;
            } else {
                runs.push_back({.colour = value, .length = 1});
            }
        }
        return runs;
    }

    static std::vector<Run> Hint(const HintLine& line) {
        std::vector<Run> runs;
        for (const Run& run : line.runs) {
            if (run.length > 0) runs.push_back(run);
        }
        return runs;
    }

    bool RowMatches(size_t row) const {
        return RunsOf(row * width_, 1, width_) == Hint(puzzle_.rows[row]);
    }

    // The column's top `filled` squares begin its hint: every run closed so far is the hint's, and
    // one still open at the bottom is no longer than the hint's run of that place.
    bool ColumnCanStillMatch(size_t column, size_t filled) const {
        const std::vector<Run> top = RunsOf(column, width_, filled);
        const std::vector<Run> hint = Hint(puzzle_.columns[column]);
        if (top.size() > hint.size()) return false;
        const bool open = picture_[(filled - 1) * width_ + column] != 0;
        for (size_t i = 0; i < top.size(); ++i) {
            const bool last = i + 1 == top.size();
            if (top[i].colour != hint[i].colour) return false;
            if (last && open ? top[i].length > hint[i].length : top[i].length != hint[i].length) {
                return false;
            }
        }
        return true;
    }

    const Puzzle& puzzle_;
    size_t width_, height_, enough_;
    Picture picture_;
    std::vector<Picture> found_;
};

}  // namespace hintloom::testing
