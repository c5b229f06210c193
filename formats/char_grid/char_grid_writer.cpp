/*
 * Writes a puzzle's picture as text in the form that ReadCharGridFile reads. The colours first get
 * one character each, which both the legend lines and the rows then use. Texts and colours are
 * checked as they are written, so a Failure leaves the caller without partial text.
 */
#include <algorithm>
#include <string_view>

#include "base/failure.h"
#include "base/text.h"
#include "base/windows1252.h"
#include "formats/char_grid/char_grid.h"
#include "formats/common/colours.h"

namespace hintloom {

namespace {

// `#` for a black-and-white picture's one colour; else each colour's first letter of its code,
// lower-cased, where no colour before took it, or the first free letter or digit.
std::string CharactersFor(const Puzzle& puzzle) {
    if (puzzle.colours.size() == 1) return "#";
    std::string taken;
    for (const Colour& colour : puzzle.colours) {
        std::string own = !colour.code.empty() && IsAsciiLetter(colour.code[0])
                              ? std::string(1, AsciiLowerChar(colour.code[0]))
                              : "";
        // Codes RED, BLUE and BLACK give r, b and a: the third finds b taken and falls to the
        // first free letter. The 36 characters exceed the nine colours a puzzle file holds, so one
        // is left.
        taken += FreeCharacter(taken, own + "abcdefghijklmnopqrstuvwxyz0123456789");
    }
    return taken;
}

// UTF-8, as the other formats' texts.
std::string TextLine(const char* key, const std::string& text, const Puzzle& puzzle) {
    if (text.empty()) return {};
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Failure(puzzle.source,
                      std::string("the ") + key +
                          " holds a line end, which a character picture cannot write");
    }
    return std::string(key) + " = " + ShownAsUtf8(text) + "\n";
}

}  // namespace

std::string CharGridText(const Puzzle& puzzle, const std::vector<uint8_t>& picture) {
    std::string characters = CharactersFor(puzzle);
    std::string text =
        TextLine("title", puzzle.title, puzzle) + TextLine("number", puzzle.number, puzzle);
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        // Has to come before HexRgb, which keeps the low eight bits and would write 256 as 00.
        RequireByteComponents(puzzle.colours[c], c + 1, puzzle, "a character picture");
        std::string name = AsciiLowerCase(puzzle.colours[c].code);
        bool plain = std::ranges::all_of(
            name, [](char letter) { return IsAsciiLetter(letter) || IsAsciiDigit(letter); });
        text += std::string(1, characters[c]) + " = " + HexRgb(puzzle.colours[c].rgb) +
                (plain && !name.empty() ? " " + name : "") + "\n";
    }
    const size_t width = static_cast<size_t>(puzzle.width);
    // Needs a width above 0 and a picture of whole rows, as the inner loop reads `width` squares
    // from each start.
    for (size_t at = 0; at < picture.size(); at += width) {
        for (size_t k = at; k < at + width; ++k) {
            // Empty squares are '.' rather than spaces, as reading drops spaces at a line's end
            // and blank lines around the picture.
            text += picture[k] == 0 ? '.' : characters[picture[k] - 1u];
        }
        text += "\n";
    }
    return text;
}

}  // namespace hintloom
