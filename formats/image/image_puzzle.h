#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/common/imported.h"
#include "formats/image/pixels.h"

namespace hintloom {

// A colour of the picture that became another because the puzzle holds too few.
struct ColourMerge {
    std::array<int16_t, 3> from{};
    std::array<int16_t, 3> into{};
    size_t squares = 0;  // how many squares showed `from`

    bool operator==(const ColourMerge&) const = default;
};

// A puzzle made of a picture, its warning naming the merges, and the merges themselves.
struct ImagePuzzle {
    ImportedPuzzle imported;
    std::vector<ColourMerge> merges;
};

// The puzzle whose goal is `pixels`, one square a pixel: a fully transparent or white pixel is
// empty, one partly transparent is taken as it shows over white. Its colours (at most
// `mostColours`, taken as 1 to 9; more are merged as MergeColours says) keep their RGB and are
// numbered in the order of the picture's colour table, else as they first appear row by row; each
// has a letter of its basic colour's name (BasicColourName) as its code. A Failure naming `source`
// when the picture is larger than a puzzle may be or a line has runs a puzzle file cannot hold.
ImagePuzzle PuzzleFromPixels(const Pixels& pixels, const std::string& source,
                             int mostColours = kMaxColours);

// `picture`, row by row (0 empty, else the colour number), as pixels in the puzzle's colours, an
// empty square transparent white, the colour table in the puzzle's order. A Failure naming the
// puzzle's source for a colour the picture would not read back as: one outside 0..255, or white.
Pixels PixelsOfPicture(const Puzzle& puzzle, const std::vector<uint8_t>& picture);

// The RGB (0xRRGGBB) that `pixel` shows over white: white for one fully transparent.
uint32_t RgbOverWhite(Argb pixel);

}  // namespace hintloom
