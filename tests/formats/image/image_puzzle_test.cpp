#include "formats/image/image_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "formats/common/colours.h"
#include "formats/image/png_chunks.h"
#include "support/clues_text.h"
#include "support/png_chunk.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using Rgb = std::array<int16_t, 3>;

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFE63946;
constexpr Argb kGreen = 0xFF2E8B57;
constexpr Argb kBlue = 0xFF1D4E89;

Pixels PixelsOf(int width, std::vector<Argb> argb, std::vector<Argb> palette = {}) {
    int height = static_cast<int>(argb.size()) / width;
    return {width, height, std::move(argb), std::move(palette)};
}

std::vector<Rgb> RgbsOf(const Puzzle& puzzle) {
    std::vector<Rgb> rgbs;
    for (const Colour& colour : puzzle.colours) rgbs.push_back(colour.rgb);
    return rgbs;
}

size_t SquaresOf(const std::vector<HintLine>& lines) {
    size_t squares = 0;
    for (const HintLine& line : lines) {
        for (Run run : line.runs) squares += run.length;
    }
    return squares;
}

std::vector<std::string> CodesOf(const Puzzle& puzzle) {
    std::vector<std::string> codes;
    for (const Colour& colour : puzzle.colours) codes.push_back(colour.code);
    return codes;
}

// White, transparent of any colour, and what shows as white over white are empty; a partly
// transparent colour is the colour it shows over white.
TEST(PuzzleFromPixels, TakesWhiteAndTransparentAsEmpty) {
    const ImagePuzzle made = PuzzleFromPixels(
        PixelsOf(3, {kWhite, 0x00000000, 0xFF000000, 0x80FF0000, 0x01000000, 0x00E63946}), "p");
    const Puzzle& puzzle = made.imported.puzzle;
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 2);
    EXPECT_EQ(RgbsOf(puzzle), (std::vector<Rgb>{{0, 0, 0}, {255, 127, 127}, {254, 254, 254}}));
    EXPECT_EQ(CodesOf(puzzle), (std::vector<std::string>{"B", "R", "S"}));
    EXPECT_EQ(testing::CluesText(puzzle), "2:1 |3:1 |1:1 |/1:1 |2:1 3:1 |/");
    EXPECT_TRUE(made.merges.empty());
    EXPECT_TRUE(made.imported.warnings.empty());
    // A picture of no colour at all is a puzzle of one colour with no squares.
    const Puzzle blank = PuzzleFromPixels(PixelsOf(2, {kWhite, 0}), "p").imported.puzzle;
    EXPECT_EQ(RgbsOf(blank), (std::vector<Rgb>{{0, 0, 0}}));
    EXPECT_EQ(testing::CluesText(blank), "1:0 |1:0 |/1:0 |/");
}

// The colour table gives the numbering where the file has one, the first square else.
TEST(PuzzleFromPixels, NumbersColoursByTheColourTableElseByTheirFirstSquare) {
    const std::vector<Argb> argb = {kRed, kGreen, kBlue, kRed};
    EXPECT_EQ(RgbsOf(PuzzleFromPixels(PixelsOf(2, argb), "p").imported.puzzle),
              (std::vector<Rgb>{{230, 57, 70}, {46, 139, 87}, {29, 78, 137}}));
    const Puzzle listed =
        PuzzleFromPixels(PixelsOf(2, argb, {kWhite, kBlue, 0xFF123456, kRed, kGreen}), "p")
            .imported.puzzle;
    EXPECT_EQ(RgbsOf(listed), (std::vector<Rgb>{{29, 78, 137}, {230, 57, 70}, {46, 139, 87}}));
    EXPECT_EQ(CodesOf(listed), (std::vector<std::string>{"B", "R", "G"}));
}

// Eleven colours: nine far apart, and two strays each a shade off one of them. The strays give
// way, each to the colour it looks like, even one seen first, and the warning says which became
// which.
TEST(PuzzleFromPixels, MergesTheClosestColoursPastNineAndNamesEachMerge) {
    const std::vector<Argb> nine = {kRed,       0xFF000000, kGreen,     kBlue,     0xFFFFD60A,
                                    0xFF79553D, 0xFF800080, 0xFFFF8C00, 0xFF808080};
    std::vector<Argb> argb = {0xFFE0404A};  // a stray red of one square, before any other
    for (Argb colour : nine) argb.insert(argb.end(), 3, colour);
    argb.insert(argb.end(), 2, 0xFF858585);  // two squares of a stray grey
    const ImagePuzzle made = PuzzleFromPixels(PixelsOf(1, argb), "p");
    const Puzzle& puzzle = made.imported.puzzle;
    std::vector<Rgb> kept;
    for (Argb colour : nine)
        kept.push_back(PuzzleFromPixels(PixelsOf(1, {colour}), "p").imported.puzzle.colours[0].rgb);
    EXPECT_EQ(RgbsOf(puzzle), kept);
    EXPECT_EQ(made.merges, (std::vector<ColourMerge>{{{224, 64, 74}, {230, 57, 70}, 1},
                                                     {{133, 133, 133}, {128, 128, 128}, 2}}));
    ASSERT_EQ(made.imported.warnings.size(), 1u);
    EXPECT_EQ(made.imported.warnings[0].message,
              "the picture has 11 colours and the puzzle keeps 9, so the nearest were merged: "
              "#E0404A (1 square) became #E63946 R, #858585 (2 squares) became #808080 E");
    // The stray red's square is red's: the column starts with a run of four.
    EXPECT_EQ(testing::CluesText(puzzle).substr(0, 8), "1:4 2:3 ");
}

// Fewer colours kept merge further, the colour of fewer squares into the one it looks most like.
TEST(PuzzleFromPixels, KeepsFewerColoursWhenAsked) {
    const std::vector<Argb> argb = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF303030,
                                    0xFFFFD60A, 0xFFFFD60A, 0xFFE0C000, 0xFF202020};
    const ImagePuzzle made = PuzzleFromPixels(PixelsOf(4, argb), "p", 2);
    EXPECT_EQ(RgbsOf(made.imported.puzzle), (std::vector<Rgb>{{0, 0, 0}, {255, 214, 10}}));
    EXPECT_EQ(testing::CluesText(made.imported.puzzle),
              "1:1 2:1 |1:1 2:1 |1:1 2:1 |1:2 |/1:4 |2:3 1:1 |/");
    EXPECT_EQ(made.merges.size(), 3u);
    const Puzzle one = PuzzleFromPixels(PixelsOf(4, argb), "p", 1).imported.puzzle;
    EXPECT_EQ(RgbsOf(one), (std::vector<Rgb>{{0, 0, 0}}));
    EXPECT_EQ(testing::CluesText(one), "1:2 |1:2 |1:2 |1:2 |/1:4 |1:4 |/");
}

// A photograph's thousands of colours come down to nine the picture shows, fast, and its clues
// are still those of one picture.
TEST(PuzzleFromPixels, BringsAPhotographDownToNineOfItsColours) {
    std::mt19937 random(7);
    std::vector<Argb> argb;
    for (int k = 0; k < 200 * 150; ++k) argb.push_back(0xFF000000 | (random() & 0xFFFFFF));
    const ImagePuzzle made = PuzzleFromPixels(PixelsOf(200, argb), "p");
    const Puzzle& puzzle = made.imported.puzzle;
    ASSERT_EQ(puzzle.colours.size(), 9u);
    for (const Colour& colour : puzzle.colours) {
        Argb shown = 0xFF000000 | (uint32_t(colour.rgb[0]) << 16) | (uint32_t(colour.rgb[1]) << 8) |
                     uint32_t(colour.rgb[2]);
        EXPECT_NE(std::ranges::find(argb, shown), argb.end()) << HexRgb(colour.rgb);
    }
    EXPECT_EQ(SquaresOf(puzzle.rows), SquaresOf(puzzle.columns));
    EXPECT_NE(made.imported.warnings.at(0).message.find(" more"), std::string::npos);
}

TEST(PuzzleFromPixels, RefusesWhatAPuzzleCannotBe) {
    auto failure = [](Pixels pixels) {
        return testing::FailureText([&] { PuzzleFromPixels(pixels, "p.png"); });
    };
    EXPECT_EQ(failure({0, 5, {}, {}}),
              "p.png: is a picture of 0 x 5 pixels, which holds no square");
    EXPECT_EQ(failure({40000, 1, {}, {}}),
              "p.png: is a picture of 40000 x 1 pixels; a puzzle file holds at most 32767 "
              "squares a side");
    EXPECT_EQ(failure({2049, 2048, {}, {}}),
              "p.png: is a picture of 2049 x 2048 pixels, 4196352 squares; a puzzle of more than "
              "4194304 squares cannot be checked");
    EXPECT_EQ(failure(PixelsOf(300, std::vector<Argb>(300, 0xFF000000))),
              "p.png: row 1: a run of 300 squares; a puzzle file holds runs of at most 255");
    EXPECT_EQ(failure(PixelsOf(1, std::vector<Argb>(256, 0xFF000000))),
              "p.png: column 1: a run of 256 squares; a puzzle file holds runs of at most 255");
}

// A puzzle's picture as pixels reads back to the same puzzle, its colours in their order.
TEST(PixelsOfPicture, ReadsBackToTheSamePuzzle) {
    const Pixels pixels = PixelsOf(3, {kBlue, kRed, 0, kGreen, kGreen, kWhite, 0, kRed, kBlue}, {});
    const Puzzle puzzle = PuzzleFromPixels(pixels, "p").imported.puzzle;
    const Pixels written = PixelsOfPicture(puzzle, {1, 2, 0, 3, 3, 0, 0, 2, 1});
    EXPECT_EQ(written.palette, (std::vector<Argb>{0x00FFFFFF, kBlue, kRed, kGreen}));
    EXPECT_EQ(PuzzleFromPixels(written, "p").imported.puzzle, puzzle);
}

TEST(PixelsOfPicture, RefusesAColourThePictureWouldReadAsEmpty) {
    Puzzle puzzle = PuzzleFromPixels(PixelsOf(1, {kRed}), "p.txt").imported.puzzle;
    puzzle.colours[0].rgb = {255, 255, 255};
    puzzle.colours[0].sourceLine = 5;
    EXPECT_EQ(testing::FailureText([&] { PixelsOfPicture(puzzle, {1}); }),
              "p.txt:5: colour 1 'R' is white, which a picture shows as empty; give it another "
              "RGB to write the puzzle as a picture");
}

// Read back, the two would be one colour.
TEST(PixelsOfPicture, RefusesTwoColoursOfOneRgb) {
    Puzzle puzzle = PuzzleFromPixels(PixelsOf(2, {kRed, kGreen}), "p.txt").imported.puzzle;
    puzzle.colours[1].rgb = puzzle.colours[0].rgb;
    puzzle.colours[1].sourceLine = 6;
    EXPECT_EQ(testing::FailureText([&] {
                  PixelsOfPicture(puzzle, {1, 2});
              }),
              "p.txt:6: colour 2 'G' has the RGB of colour 1 'R', and a picture cannot tell them "
              "apart; give it another RGB to write the puzzle as a picture");
}

// A header of 1 x 1 pixels of the bit depth and colour type given, and the methods of PNG.
std::string PngHeader(char depth, char type) {
    return testing::PngChunk(
        "IHDR", std::string("\0\0\0\1\0\0\0\1", 8) + depth + type + std::string(3, '\0'));
}

TEST(WhyNotWholePng, FindsACutOrDamagedFile) {
    const std::string whole = std::string(kPngSignature) + PngHeader(8, 2) +
                              testing::PngChunk("IDAT", "data") + testing::PngChunk("IEND", "");
    EXPECT_EQ(WhyNotWholePng(whole), "");
    EXPECT_EQ(WhyNotWholePng(whole.substr(0, whole.size() - 12)),
              "is a PNG file cut short: it ends before its end chunk");
    EXPECT_EQ(WhyNotWholePng(whole.substr(0, 47)),
              "is a PNG file cut short: it ends inside a chunk");
    std::string damaged = whole;
    damaged[45] ^= 1;
    EXPECT_EQ(WhyNotWholePng(damaged), "is a damaged PNG file: a chunk's checksum is wrong");
    EXPECT_EQ(WhyNotWholePng(std::string(kPngSignature) + testing::PngChunk("IDAT", "") +
                             testing::PngChunk("IEND", "")),
              "is a damaged PNG file: it does not start with a header");
}

// libpng refuses such a header too, but with a line of its own on standard error that names no
// file.
TEST(WhyNotWholePng, FindsAHeaderPngHasNot) {
    const std::string rest = testing::PngChunk("IDAT", "data") + testing::PngChunk("IEND", "");
    const std::string signature(kPngSignature);
    for (auto [depth, type] : {std::pair{1, 0}, {16, 0}, {16, 2}, {1, 3}, {8, 3}, {16, 6}}) {
        EXPECT_EQ(
            WhyNotWholePng(signature +
                           PngHeader(static_cast<char>(depth), static_cast<char>(type)) + rest),
            "")
            << depth << " " << type;
    }
    const std::string refused = "is a damaged PNG file: its header is not one PNG allows";
    for (auto [depth, type] : {std::pair{7, 2}, {16, 3}, {1, 2}, {8, 1}, {8, 7}}) {
        EXPECT_EQ(
            WhyNotWholePng(signature +
                           PngHeader(static_cast<char>(depth), static_cast<char>(type)) + rest),
            refused)
            << depth << " " << type;
    }
    std::string interlaced = PngHeader(8, 2);
    interlaced[8 + 12] = 1;
    EXPECT_EQ(
        WhyNotWholePng(signature + testing::PngChunk("IHDR", interlaced.substr(8, 13)) + rest), "");
    EXPECT_EQ(WhyNotWholePng(signature + testing::PngChunk("IHDR", std::string(12, '\0')) + rest),
              refused);
    EXPECT_EQ(
        WhyNotWholePng(signature +
                       testing::PngChunk("IHDR", std::string("\0\0\0\0\0\0\0\5\x08\2\0\0\0", 13)) +
                       rest),
        "is a picture of 0 x 5 pixels, which holds no square");
}

}  // namespace
}  // namespace hintloom
