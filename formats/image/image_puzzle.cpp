#include "formats/image/image_puzzle.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "base/failure.h"
#include "formats/common/colours.h"
#include "formats/common/picture_clues.h"
#include "formats/image/colour_merge.h"
#include "formats/image/colour_names.h"

namespace hintloom {

namespace {

constexpr Argb kEmpty = 0x00FFFFFF;  // transparent white: empty to viewers with or without alpha
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr size_t kMergesNamed = 20;

std::array<int16_t, 3> RgbOf(uint32_t rgb) {
    return {static_cast<int16_t>((rgb >> 16) & 0xFF), static_cast<int16_t>((rgb >> 8) & 0xFF),
            static_cast<int16_t>(rgb & 0xFF)};
}

uint32_t PackedRgb(const std::array<int16_t, 3>& rgb) {
    return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]);
}

// Codes that a person reads as the colour: a letter of its basic colour's name, the first free.
std::string CodeFor(const std::array<int16_t, 3>& rgb, std::string& taken) {
    char code =
        FreeCharacter(taken, std::string(BasicColourName(rgb)) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    taken += code;
    return std::string(1, code);
}

// The picture's distinct colours in the order first seen, and each square's index among them.
struct SeenColours {
    std::vector<CountedColour> colours;
    std::vector<uint32_t> rgb;
    std::vector<size_t> ofSquare;  // kNone for an empty square
    static constexpr size_t kNone = SIZE_MAX;
};

SeenColours SeeColours(const Pixels& pixels) {
    SeenColours seen;
    std::unordered_map<uint32_t, size_t> index;
    seen.ofSquare.reserve(pixels.argb.size());
    for (Argb pixel : pixels.argb) {
        uint32_t rgb = RgbOverWhite(pixel);
        if (rgb == kWhite) {
            seen.ofSquare.push_back(SeenColours::kNone);
            continue;
        }
        auto [at, added] = index.try_emplace(rgb, seen.colours.size());
        if (added) {
            seen.colours.push_back({RgbOf(rgb), 0});
            seen.rgb.push_back(rgb);
        }
        ++seen.colours[at->second].squares;
        seen.ofSquare.push_back(at->second);
    }
    return seen;
}

// The colours in the order the puzzle numbers them: the colour table's, then first seen.
std::vector<size_t> NumberingOrder(const SeenColours& seen, const std::vector<Argb>& palette) {
    std::unordered_map<uint32_t, size_t> rank;
    for (size_t k = 0; k < palette.size(); ++k) rank.try_emplace(RgbOverWhite(palette[k]), k);
    auto rankOf = [&](size_t colour) {
        auto found = rank.find(seen.rgb[colour]);
        return found == rank.end() ? palette.size() : found->second;
    };
    std::vector<size_t> order(seen.colours.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::stable_sort(order, {}, rankOf);
    return order;
}

std::string Squares(size_t count) {
    return std::to_string(count) + (count == 1 ? " square" : " squares");
}

Warning MergeWarning(const std::vector<ColourMerge>& merges, size_t seen, size_t kept,
                     const Puzzle& puzzle) {
    std::string message = "the picture has " + std::to_string(seen) + " colours and the puzzle " +
                          "keeps " + std::to_string(kept) + ", so the nearest were merged: ";
    for (size_t k = 0; k < merges.size() && k < kMergesNamed; ++k) {
        auto into = std::ranges::find(puzzle.colours, merges[k].into, &Colour::rgb);
        message += (k > 0 ? ", " : "") + HexRgb(merges[k].from) + " (" +
                   Squares(merges[k].squares) + ") became " + HexRgb(merges[k].into) + " " +
                   into->code;
    }
    if (merges.size() > kMergesNamed) {
        message += " and " + std::to_string(merges.size() - kMergesNamed) + " more";
    }
    return {0, message};
}

// Gives the puzzle the colours `into` keeps of `ordered`, notes the others as merges, and returns
// each one's colour number.
std::vector<uint8_t> KeepColours(const std::vector<CountedColour>& ordered,
                                 const std::vector<size_t>& into, ImagePuzzle& result) {
    std::vector<Colour>& colours = result.imported.puzzle.colours;
    std::string taken;
    std::vector<uint8_t> number(ordered.size(), 0);
    for (size_t k = 0; k < ordered.size(); ++k) {
        if (into[k] != k) continue;
        colours.push_back({CodeFor(ordered[k].rgb, taken), ordered[k].rgb, 0});
        number[k] = static_cast<uint8_t>(colours.size());
    }
    if (colours.empty()) colours.push_back({CodeFor({0, 0, 0}, taken), {}, 0});
    for (size_t k = 0; k < ordered.size(); ++k) {
        if (into[k] == k) continue;
        number[k] = number[into[k]];
        result.merges.push_back({ordered[k].rgb, ordered[into[k]].rgb, ordered[k].squares});
    }
    return number;
}

// "colour 2 'G'", or "colour 2" for a colour without a code (a puzzle file's).
std::string ColourNamed(const Puzzle& puzzle, size_t index) {
    const std::string& code = puzzle.colours[index].code;
    return "colour " + std::to_string(index + 1) + (code.empty() ? "" : " " + Quoted(code));
}

// A picture shows white as empty, and two colours of one RGB as one.
void RequireTellableApart(const Puzzle& puzzle, size_t index) {
    const Colour& colour = puzzle.colours[index];
    const std::string mend = "; give it another RGB to write the puzzle as a picture";
    if (PackedRgb(colour.rgb) == kWhite) {
        throw Failure(
            puzzle.source, colour.sourceLine,
            ColourNamed(puzzle, index) + " is white, which a picture shows as empty" + mend);
    }
    for (size_t earlier = 0; earlier < index; ++earlier) {
        if (PackedRgb(puzzle.colours[earlier].rgb) != PackedRgb(colour.rgb)) continue;
        throw Failure(puzzle.source, colour.sourceLine,
                      ColourNamed(puzzle, index) + " has the RGB of " +
                          ColourNamed(puzzle, earlier) + ", and a picture cannot tell them apart" +
                          mend);
    }
}

}  // namespace

uint32_t RgbOverWhite(Argb pixel) {
    uint32_t alpha = pixel >> 24;
    uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        uint32_t component = (pixel >> shift) & 0xFF;
        rgb |= ((component * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return rgb;
}

ImagePuzzle PuzzleFromPixels(const Pixels& pixels, const std::string& source, int mostColours) {
    if (std::string why = WhyNotImageSize(pixels.width, pixels.height); !why.empty()) {
        throw Failure(source, why);
    }
    if (pixels.argb.size() !=
        static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height)) {
        throw Failure(source, "holds " + std::to_string(pixels.argb.size()) +
                                  " pixels, not as many as its size says");
    }
    SeenColours seen = SeeColours(pixels);
    std::vector<size_t> order = NumberingOrder(seen, pixels.palette);
    std::vector<CountedColour> ordered;
    for (size_t colour : order) ordered.push_back(seen.colours[colour]);
    std::vector<size_t> into =
        MergeColours(ordered, static_cast<size_t>(std::clamp(mostColours, 1, kMaxColours)));

    ImagePuzzle result;
    Puzzle& puzzle = result.imported.puzzle;
    puzzle.source = source;
    puzzle.width = static_cast<int16_t>(pixels.width);
    puzzle.height = static_cast<int16_t>(pixels.height);
    std::vector<uint8_t> number = KeepColours(ordered, into, result);
    std::vector<size_t> place(order.size());  // each seen colour's place in `ordered`
    for (size_t k = 0; k < order.size(); ++k) place[order[k]] = k;
    std::vector<uint8_t> picture;
    picture.reserve(seen.ofSquare.size());
    for (size_t colour : seen.ofSquare) {
        picture.push_back(colour == SeenColours::kNone ? 0 : number[place[colour]]);
    }
    SetCluesOfPicture(puzzle, picture, {});
    result.imported.goal = std::move(picture);
    if (!result.merges.empty()) {
        result.imported.warnings.push_back(
            MergeWarning(result.merges, ordered.size(), puzzle.colours.size(), puzzle));
    }
    return result;
}

Pixels PixelsOfPicture(const Puzzle& puzzle, const std::vector<uint8_t>& picture) {
    Pixels pixels{puzzle.width, puzzle.height, {}, {kEmpty}};
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        RequireByteComponents(puzzle.colours[c], c + 1, puzzle, "a picture");
        RequireTellableApart(puzzle, c);
        pixels.palette.push_back(0xFF000000 | PackedRgb(puzzle.colours[c].rgb));
    }
    pixels.argb.reserve(picture.size());
    for (uint8_t square : picture) pixels.argb.push_back(pixels.palette[square]);
    return pixels;
}

}  // namespace hintloom
