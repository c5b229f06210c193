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

// Whether those squares show exactly the hint's runs; walked in step, without copying either, as
// every picture a solve hands out is checked so.
inline bool PictureLineGives(const std::vector<uint8_t>& picture, size_t first, size_t step,
                             size_t count, const HintLine& hint) {
    auto run = hint.runs.begin();
    const auto nextShown = [&] {
        while (run != hint.runs.end() && run->length == 0) ++run;
    };
    nextShown();
    size_t i = 0;
    while (i < count) {
        const uint8_t value = picture[first + i * step];
        size_t length = 1;
        while (i + length < count && picture[first + (i + length) * step] == value) ++length;
        i += length;
        if (value == 0) continue;
        if (run == hint.runs.end() || run->colour != value || run->length != length) return false;
        ++run;
        nextShown();
    }
    return run == hint.runs.end();
}

}  // namespace hintloom
