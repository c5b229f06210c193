#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A run as a picture shows it, however long: a picture may hold runs no hint can.
struct PictureRun {
    uint8_t colour = 0;
    size_t length = 0;

    bool operator==(const PictureRun&) const = default;
};

// The runs of `count` squares of a row-major picture (0 empty, else the colour number), from
// `first` on, `step` apart.
inline std::vector<PictureRun> RunsOfPictureLine(const std::vector<uint8_t>& picture, size_t first,
                                                 size_t step, size_t count) {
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

// Whether those squares show exactly the hint's runs.
inline bool PictureLineGives(const std::vector<uint8_t>& picture, size_t first, size_t step,
                             size_t count, const HintLine& hint) {
    return std::ranges::equal(RunsOfPictureLine(picture, first, step, count), hint.shownRuns(),
                              [](const PictureRun& shown, const Run& run) {
                                  return shown.colour == run.colour && shown.length == run.length;
                              });
}

}  // namespace hintloom
