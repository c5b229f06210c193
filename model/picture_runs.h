#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Whether the `count` squares of a row-major picture (0 empty, else the colour number) from `first`
// on, `step` apart, show exactly the hint's runs. A run longer than a byte is a run no hint has.
// Walked in step with the hint, copying neither's runs, as every picture a solve hands out is
// checked so.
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
