#include "formats/g/g_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "formats/common/colours.h"
#include "formats/g/g_lines.h"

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
    return text + "\n";
}

std::string Comments(const Puzzle& puzzle) {
    if (puzzle.title.empty() && puzzle.notes.empty()) return {};
    // The first line is the title, even an empty one, so that no note takes its place.
    std::string text = CommentLine(puzzle.title, "the title", puzzle);
    for (size_t k = 0; k < puzzle.notes.size(); ++k) {
        text += CommentLine(puzzle.notes[k], "note " + std::to_string(k + 1), puzzle);
    }
    return text;
}

// The character that marks each colour in the clues: `1` for colour 1, which needs none, and for
// the others their one-letter code, or the first free letter.
std::vector<char> Characters(const Puzzle& puzzle) {
    std::vector<char> characters{'1'};
    for (size_t c = 1; c < puzzle.colours.size(); ++c) {
        const std::string& code = puzzle.colours[c].code;
        std::string own = code.size() == 1 && IsAsciiLetter(code.front()) ? code : "";
        characters.push_back(
            FreeCharacter({characters.data(), characters.size()},
                          own + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }
    return characters;
}

std::string HexOf(const Colour& colour, size_t number, const Puzzle& puzzle) {
    RequireByteComponents(colour, number, puzzle, "a .g file");
    return HexRgb(colour.rgb);
}

// None for a black-and-white puzzle, whose one colour a .g file gives without a table.
std::string ColourTable(const Puzzle& puzzle, const std::vector<char>& characters) {
    const std::array<int16_t, 3> black{0, 0, 0};
    if (puzzle.colours.size() == 1 && puzzle.colours.front().rgb == black) return {};
    std::string text = "#d\n";
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        char shown = c == 0 ? '*' : characters[c];
        text += std::string("  ") + characters[c] + ":" + shown + "  " +
                HexOf(puzzle.colours[c], c + 1, puzzle) + "\n";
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
            if (run.colour != 1) written += characters[run.colour - 1];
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
           Section(": columns", puzzle.columns, characters) + ": end\n";
}

}  // namespace hintloom
