// Makes a puzzle of pixels taken from any bytes, as the picture module hands them over, and
// checks whether the bytes as they stand are a picture file cut short or of a size refused. Qt's
// own decoders are not fuzzed here: their code is Qt's, built without the fuzzer's coverage. A
// picture is refused with a Failure, or its puzzle has the shape a puzzle file needs and no more
// colours than asked, each one the picture shows; every other colour is named as merged into one
// kept; the clues are those of the picture with the merges made; and the puzzle's picture as pixels
// reads back to the same puzzle.
//
// The bytes: the width (1 + byte 0 % 64), the colours kept (1 + byte 1 % 9), whether the colour
// table is handed over too (byte 2, bit 0), the number of colours in the table (1 + byte 3 % 40)
// and their ARGB, then each pixel as an index into the table.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/image/image_puzzle.h"
#include "formats/image/whole_image.h"
#include "import_checks.h"
#include "model/picture_runs.h"

namespace {

using namespace hintloom;
using namespace hintloom::fuzzing;

constexpr uint32_t kWhite = 0xFFFFFF;

struct FuzzImage {
    Pixels pixels;
    int mostColours = kMaxColours;
};

FuzzImage ImageOf(const uint8_t* data, size_t size) {
    FuzzImage picture;
    if (size < 4) return picture;
    picture.pixels.width = 1 + data[0] % 64;
    picture.mostColours = 1 + data[1] % kMaxColours;
    bool handsTableOver = (data[2] & 1) != 0;
    size_t count = 1 + data[3] % 40u;
    size_t at = 4;
    std::vector<Argb> table;
    for (; table.size() < count && at + 4 <= size; at += 4) {
        table.push_back(Argb{data[at]} << 24 | Argb{data[at + 1]} << 16 | Argb{data[at + 2]} << 8 |
                        data[at + 3]);
    }
    if (table.empty()) return picture;
    size_t squares = (size - at) / static_cast<size_t>(picture.pixels.width) *
                     static_cast<size_t>(picture.pixels.width);
    for (size_t k = 0; k < squares; ++k) {
        picture.pixels.argb.push_back(table[data[at + k] % table.size()]);
    }
    picture.pixels.height = static_cast<int>(squares / static_cast<size_t>(picture.pixels.width));
    if (handsTableOver) picture.pixels.palette = table;
    return picture;
}

uint32_t Packed(const std::array<int16_t, 3>& rgb) {
    return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]);
}

// The colour number each pixel should have become, 0 for empty.
std::vector<uint8_t> ExpectedPicture(const Pixels& pixels, const ImagePuzzle& made) {
    const Puzzle& puzzle = made.imported.puzzle;
    std::vector<uint8_t> picture;
    for (Argb pixel : pixels.argb) {
        uint32_t rgb = RgbOverWhite(pixel);
        if (rgb == kWhite) {
            picture.push_back(0);
            continue;
        }
        for (const ColourMerge& merge : made.merges) {
            if (Packed(merge.from) == rgb) rgb = Packed(merge.into);
        }
        auto kept = std::find_if(puzzle.colours.begin(), puzzle.colours.end(),
                                 [&](const Colour& colour) { return Packed(colour.rgb) == rgb; });
        Require(kept != puzzle.colours.end(), "every colour is kept or merged into one kept");
        picture.push_back(static_cast<uint8_t>(kept - puzzle.colours.begin() + 1));
    }
    return picture;
}

void RequireCluesOf(const Puzzle& puzzle, const std::vector<uint8_t>& picture) {
    auto width = static_cast<size_t>(puzzle.width);
    auto height = static_cast<size_t>(puzzle.height);
    for (size_t r = 0; r < height; ++r) {
        Require(PictureLineGives(picture, r * width, 1, width, puzzle.rows[r]),
                "a row's clues are the picture's");
    }
    for (size_t c = 0; c < width; ++c) {
        Require(PictureLineGives(picture, c, width, height, puzzle.columns[c]),
                "a column's clues are the picture's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    RequireReason("- " + WhyNotImageSizeInHeader(bytes));
    RequireReason("- " + WhyNotWholeImage(bytes));
    const FuzzImage picture = ImageOf(data, size);
    ImagePuzzle made;
    try {
        made = PuzzleFromPixels(picture.pixels, "fuzz.png", picture.mostColours);
    } catch (const Failure& failure) {
        RequireReason(failure.reason());
        return 0;
    }
    const Puzzle& puzzle = made.imported.puzzle;
    RequireImportedShape(puzzle);
    Require(puzzle.colours.size() <= static_cast<size_t>(picture.mostColours),
            "no more colours than asked");
    for (const ColourMerge& merge : made.merges) {
        Require(std::none_of(puzzle.colours.begin(), puzzle.colours.end(),
                             [&](const Colour& colour) { return colour.rgb == merge.from; }),
                "a colour merged away is not kept");
    }
    Require(made.merges.empty() == made.imported.warnings.empty(), "a warning names the merges");
    const std::vector<uint8_t> expected = ExpectedPicture(picture.pixels, made);
    RequireCluesOf(puzzle, expected);
    Require(
        PuzzleFromPixels(PixelsOfPicture(puzzle, expected), "fuzz.png").imported.puzzle == puzzle,
        "the puzzle's picture reads back to the same puzzle");
    RequireDescribed(puzzle);
    return 0;
}
