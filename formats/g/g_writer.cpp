#include "formats/g/g_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "base/windows1252.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"
#include "formats/common/g_lines.h"

namespace hintloom {

namespace {

std::string CommentLine(const std::string& text, const std::string& what, const Puzzle& puzzle) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Failure(puzzle.source, what + " holds a line end, which a .g file cannot write");
    }
    if (KindOf(text) != GLineKind::Text) {
        throw Failure(puzzle.source, what + " starts with '" +
                                         text.substr(0, text[0] == ':' ? 1 : 2) +
                                         "', which a .g file reads as a mark, not as comment");
    }
    // UTF-8, as the other formats' texts; a puzzle file's Windows-1252 bytes are shown as such.
    return ShownAsUtf8(text) + "\n";
}

// A .g file has no fields for the credits, so they are notes, as in a description.
std::string Comments(const Puzzle& puzzle) {
    std::vector<std::string> notes = CreditNotes(puzzle.credits);
    notes.insert(notes.end(), puzzle.notes.begin(), puzzle.notes.end());
    // The first line is the title, even an empty one, so that no note takes its place; and some
    // readers find no colour table on the file's first line.
    std::string text = CommentLine(puzzle.title, "the title", puzzle);
    for (size_t k = 0; k < notes.size(); ++k) {
        text += CommentLine(notes[k], "note " + std::to_string(k + 1), puzzle);
    }
    return text;
}

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One black colour: a table of white and black alone, whose runs need no colour character.
bool IsBlackAndWhite(const Puzzle& puzzle) {
    const std::array<int16_t, 3> black{0, 0, 0};
    return puzzle.colours.size() == 1 && puzzle.colours[0].rgb == black;
}

// The character that marks each colour in the clues: none for a black-and-white puzzle's one
// colour; else a letter for every colour, colour 1 too, since stricter readers want a character
// after every length: the colour's one-letter code, or the first free letter.
std::vector<char> Characters(const Puzzle& puzzle) {
    if (IsBlackAndWhite(puzzle)) return {'1'};
    std::vector<char> characters;
    for (const Colour& colour : puzzle.colours) {
        const std::string& code = colour.code;
        std::string own = code.size() == 1 && IsAsciiLetter(code.front()) ? code : "";
        characters.push_back(
            FreeCharacter({characters.data(), characters.size()}, own + std::string(kLetters)));
    }
    return characters;
}

// The word that names a colour on its table line, which stricter readers want and tell the
// colours apart by: `black` for a black-and-white puzzle's, since they take a table of `white`
// and `black` alone for black and white; else its code in lower case where that is a plain word
// no colour before took, nor the background's `white`, nor `black` for a colour alone, else
// `colourN`, N its number or the first after it that is free.
std::vector<std::string> ColourNames(const Puzzle& puzzle) {
    if (IsBlackAndWhite(puzzle)) return {"black"};
    std::vector<std::string> names{"white", puzzle.colours.size() == 1 ? "black" : "white"};
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        std::string name = AsciiLowerCase(puzzle.colours[c].code);
        bool plain = !name.empty() && std::ranges::all_of(name, [](char letter) {
            return IsAsciiLetter(letter) || IsAsciiDigit(letter);
        });
        auto taken = [&] { return std::ranges::find(names, name) != names.end(); };
        for (size_t n = c + 1; !plain || taken(); ++n) {
            name = "colour" + std::to_string(n);
            plain = true;
        }
        names.push_back(name);
    }
    names.erase(names.begin(), names.begin() + 2);
    return names;
}

std::string HexOf(const Colour& colour, size_t number, const Puzzle& puzzle) {
    RequireByteComponents(colour, number, puzzle, "a .g file");
    return HexRgb(colour.rgb);
}

std::string TableLine(char character, char shown, const std::string& rgb, const std::string& name) {
    return std::string("  ") + character + ":" + shown + "  " + rgb + "  " + name + "\n";
}

// The background `0` first, white, then a line per colour.
std::string ColourTable(const Puzzle& puzzle, const std::vector<char>& characters) {
    std::vector<std::string> names = ColourNames(puzzle);
    std::string text = "#d\n" + TableLine('0', ' ', "#FFFFFF", "white");
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        char shown = c == 0 ? '*' : characters[c];
        text += TableLine(characters[c], shown, HexOf(puzzle.colours[c], c + 1, puzzle), names[c]);
    }
    return text;
}

std::string Section(const char* mark, const std::vector<HintLine>& lines,
                    const std::vector<char>& characters) {
    std::string text = std::string(mark) + "\n";
    for (const HintLine& line : lines) {
        std::string written;
        for (Run run : line.shownRuns()) {
            if (!written.empty()) written += ' ';
            written += std::to_string(run.length);
            if (characters[run.colour - 1] != '1') written += characters[run.colour - 1];
        }
        text += written + "\n";
    }
    return text;
}

}  // namespace

std::string GText(const Puzzle& puzzle) {
    if (puzzle.colours.size() > kMaxColours) {
        throw Failure(puzzle.source, "has " + std::to_string(puzzle.colours.size()) +
                                         " colours; a puzzle holds at most 9");
    }
    std::vector<char> characters = Characters(puzzle);
    return Comments(puzzle) + ColourTable(puzzle, characters) +
           Section(": rows", puzzle.rows, characters) +
           Section(": columns", puzzle.columns, characters);
}

}  // namespace hintloom
