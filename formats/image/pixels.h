#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A colour and its opacity as 0xAARRGGBB, as Qt's QRgb has it; not premultiplied.
using Argb = uint32_t;

// A picture as its pixels, whatever file it was read from or is written to.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Argb> argb;  // row by row
    // The colours of the file's colour table in its order, when it has one (GIF, an indexed PNG);
    // the puzzle numbers its colours in that order.
    std::vector<Argb> palette;
};

// Bounds no drawn picture needs, checked before a picture is decoded: a puzzle file's sides, and
// the most squares the solver takes, which also keeps the decoded pixels within 16 MiB.
inline constexpr int64_t kMostImageSquares = int64_t{1} << 22;

// Why a picture of `width` by `height` pixels cannot be a puzzle, or empty when it can.
inline std::string WhyNotImageSize(int64_t width, int64_t height) {
    std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width < 1 || height < 1) return "is a picture of " + size + ", which holds no square";
    if (width > kLargestSide || height > kLargestSide) {
        return "is a picture of " + size + "; a puzzle file holds at most " +
               std::to_string(kLargestSide) + " squares a side";
    }
    if (width * height > kMostImageSquares) {
        return "is a picture of " + size + ", " + std::to_string(width * height) +
               " squares; a puzzle of more than " + std::to_string(kMostImageSquares) +
               " squares cannot be checked";
    }
    return {};
}

}  // namespace hintloom
