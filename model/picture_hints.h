#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// The hints a picture gives, for every reader, editor and test that makes a puzzle of one. A run
// longer than a hint holds (kLongestRun) is never cut short or wrapped: its line gets no hint, and
// the result names it.

// A line of a picture with a run longer than a hint holds.
struct OverlongRun {
    Axis axis = Axis::Rows;
    int index = 0;      // 1-based, as authors count
    size_t length = 0;  // of its first such run
    size_t first = 0;   // where that run starts along the line, from 0

    bool operator==(const OverlongRun&) const = default;
};

// One line's hint: its runs, an empty line none. Where `own` gives the same runs, `own` as written
// (its source line, its runs of length 0). Empty, with `overlong` set, when a run does not fit.
struct PictureLineHint {
    HintLine hint;
    size_t overlong = 0;    // the length of the first run too long, else 0
    size_t overlongAt = 0;  // where it starts along the line, from 0

    bool fits() const { return overlong == 0; }
};

// The squares of a row-major picture (0 empty, else the colour number) from `first` on, `step`
// apart, `count` of them.
PictureLineHint HintOfPictureLine(const std::vector<uint8_t>& picture, size_t first, size_t step,
                                  size_t count, const HintLine* own = nullptr);

struct PictureHints {
    std::vector<HintLine> columns;
    std::vector<HintLine> rows;
    std::vector<OverlongRun> overlong;  // columns first, each axis in order

    bool fits() const { return overlong.empty(); }
};

// Every line's hint of a `width` x `height` picture; with `own`, a puzzle whose lines stay as
// written where the picture gives them (lines it lacks are the picture's).
PictureHints HintsOfPicture(const std::vector<uint8_t>& picture, int width, int height,
                            const Puzzle* own = nullptr);

// Why a run of `digits` squares (INT_MAX for any beyond it) cannot be held: "a run of 300 squares;
// a puzzle file holds runs of at most 255".
std::string WhyNotRunLength(std::string_view digits);

// "row 1: a run of 301 squares; a puzzle file holds runs of at most 255".
std::string OverlongText(const OverlongRun& run);

}  // namespace hintloom
