#include "formats/non/non_writer.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "formats/common/colours.h"

namespace hintloom {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

// A lower-case letter for each colour: its code's, where that is one letter no other colour
// takes, else the first letter left from `a`.
std::vector<char> ColourCharacters(const std::vector<Colour>& colours) {
    std::vector<char> characters(colours.size(), '\0');
    auto taken = [&](char c) { return std::ranges::find(characters, c) != characters.end(); };
    for (size_t c = 0; c < colours.size(); ++c) {
        const std::string& code = colours[c].code;
        if (code.size() == 1 && IsAsciiLetter(code[0]) && !taken(AsciiLowerChar(code[0]))) {
            characters[c] = AsciiLowerChar(code[0]);
        }
    }
    for (char& character : characters) {
        if (character == '\0') {
            character = FreeCharacter({characters.data(), characters.size()}, kLetters);
        }
    }
    return characters;
}

std::string HexOf(const Colour& colour, size_t number, const Puzzle& puzzle) {
    RequireByteComponents(colour, number, puzzle, "a .non file");
    return HexRgb(colour.rgb);
}

std::string Quoted(const std::string& text, const char* key, const Puzzle& puzzle) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Failure(puzzle.source, std::string("the ") + key +
                                         " holds a line end, which a .non file cannot write");
    }
    return std::string(key) + " \"" + text + "\"\n";
}

// A note is written back only when a reader keeps it as a note again: not a key of the puzzle's
// own, not a line of `=` that parts puzzles, and on one line.
bool ReadsAsNote(const std::string& note) {
    static const char* const kKeys[] = {"width",  "height", "rows", "columns", "color",
                                        "colour", "title",  "goal", "maxrule"};
    if (note.empty() || note[0] == ' ' || note[0] == '\t' || note[0] == '=' ||
        note.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    std::string key = AsciiLowerCase(note.substr(0, note.find_first_of(" \t")));
    return std::ranges::find(kKeys, key) == std::end(kKeys);
}

std::string Section(const char* name, const std::vector<HintLine>& lines,
                    const std::vector<char>& characters, const Puzzle& puzzle) {
    std::string text = std::string(name) + "\n";
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].runs.empty()) {
            throw Failure(puzzle.source, std::string(name) + ": line " + std::to_string(k + 1) +
                                             " has no runs at all, which a .non file cannot write");
        }
        std::string line;
        for (Run run : lines[k].shownRuns()) {
            if (!line.empty()) line += ",";
            line += std::to_string(run.length);
            if (!characters.empty()) line += characters[run.colour - 1];
        }
        text += (line.empty() ? "0" : line) + "\n";
    }
    return text;
}

}  // namespace

std::string NonText(const Puzzle& puzzle) {
    std::string text;
    if (!puzzle.title.empty()) text += Quoted(puzzle.title, "title", puzzle);
    if (!puzzle.number.empty()) text += Quoted(puzzle.number, "catalogue", puzzle);
    for (const std::string& note : puzzle.notes) {
        if (ReadsAsNote(note)) text += note + "\n";
    }
    text += "width " + std::to_string(puzzle.width) + "\nheight " + std::to_string(puzzle.height) +
            "\n";
    std::vector<char> characters;
    if (puzzle.colours.size() > 1) {
        characters = ColourCharacters(puzzle.colours);
        for (size_t c = 0; c < puzzle.colours.size(); ++c) {
            text += std::string("color ") + characters[c] + " " +
                    HexOf(puzzle.colours[c], c + 1, puzzle) + "\n";
        }
    }
    return text + Section("rows", puzzle.rows, characters, puzzle) +
           Section("columns", puzzle.columns, characters, puzzle);
}

}  // namespace hintloom
