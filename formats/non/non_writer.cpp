#include "formats/non/non_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "base/windows1252.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"
#include "formats/common/g_lines.h"
#include "formats/non/quoted_text.h"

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

// A .non file is UTF-8; a puzzle file's texts are Windows-1252, and shown as such.
std::string Quoted(const std::string& text, const char* key, const Puzzle& puzzle) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Failure(puzzle.source, std::string("the ") + key +
                                         " holds a line end, which a .non file cannot write");
    }
    return std::string(key) + " \"" + EscapedQuotedText(ShownAsUtf8(text)) + "\"\n";
}

// A note is written back only when a reader keeps it as a note again: not a key of the puzzle's
// own, not a line of `=` that parts puzzles, not a mark of a .g file, and on one line.
bool ReadsAsNote(const std::string& note) {
    // `by`, `copyright` and `license` are left to read back as the credits they give.
    static const char* const kKeys[] = {"width",  "height", "rows",      "columns", "color",
                                        "colour", "title",  "catalogue", "goal",    "maxrule"};
    if (note.empty() || note[0] == ' ' || note[0] == '\t' || note[0] == '=' ||
        KindOf(note) != GLineKind::Text || note.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    std::string key = AsciiLowerCase(note.substr(0, note.find_first_of(" \t")));
    return std::ranges::find(kKeys, key) == std::end(kKeys);
}

// How a dialect writes a colour's lines and runs.
struct ColourForm {
    std::vector<std::string> lines;  // a `color` line per colour
    std::vector<std::string> marks;  // what stands before or after a length of each colour
    bool named = false;              // marks are names before the lengths, else characters after
};

// The documented extension: `color a #FF0000`, runs `5a,1b`.
ColourForm CharacterForm(const Puzzle& puzzle) {
    ColourForm form;
    std::vector<char> characters = ColourCharacters(puzzle.colours);
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        form.marks.emplace_back(1, characters[c]);
        form.lines.push_back(std::string("color ") + characters[c] + " " +
                             HexOf(puzzle.colours[c], c + 1, puzzle) + "\n");
    }
    return form;
}

// A name of letters alone for each colour, which a reader cannot take for a length: its code in
// lower case where that is such a word no colour before took, else `colour` and a letter, its
// number's or the first after it that is free.
std::vector<std::string> ColourNames(const std::vector<Colour>& colours) {
    std::vector<std::string> names;
    for (size_t c = 0; c < colours.size(); ++c) {
        std::string name = AsciiLowerCase(colours[c].code);
        bool letters = !name.empty() && std::ranges::all_of(name, IsAsciiLetter);
        auto taken = [&] { return std::ranges::find(names, name) != names.end(); };
        // At most 9 colours, so a letter is free by `colourr`.
        for (size_t n = c; !letters || taken(); ++n) {
            name = std::string("colour") + kLetters[n];
            letters = true;
        }
        names.push_back(name);
    }
    return names;
}

// Nonny's: `color red FF0000 r`, the name, the RGB and the character its pictures show; runs
// `red: 1, 2, blue: 3`.
ColourForm NamedForm(const Puzzle& puzzle) {
    ColourForm form{.lines = {}, .marks = ColourNames(puzzle.colours), .named = true};
    std::vector<char> characters = ColourCharacters(puzzle.colours);
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        form.lines.push_back("color " + form.marks[c] + " " +
                             HexOf(puzzle.colours[c], c + 1, puzzle).substr(1) + " " +
                             characters[c] + "\n");
    }
    return form;
}

std::string RunsOf(const HintLine& line, const ColourForm& form) {
    std::string text;
    uint8_t last = 0;
    for (Run run : line.shownRuns()) {
        if (!text.empty()) text += form.named ? ", " : ",";
        if (form.named && run.colour != last) text += form.marks[run.colour - 1] + ": ";
        text += std::to_string(run.length);
        if (!form.named && !form.marks.empty()) text += form.marks[run.colour - 1];
        last = run.colour;
    }
    return text.empty() ? "0" : text;
}

std::string Section(const char* name, const std::vector<HintLine>& lines, const ColourForm& form,
                    const Puzzle& puzzle) {
    std::string text = std::string(name) + "\n";
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].runs.empty()) {
            throw Failure(puzzle.source, std::string(name) + ": line " + std::to_string(k + 1) +
                                             " has no runs at all, which a .non file cannot write");
        }
        text += RunsOf(lines[k], form) + "\n";
    }
    return text;
}

// The author, copyright and license have keys; the other credits are notes.
std::string CreditsNon(const Puzzle& puzzle) {
    Credits unkeyed = puzzle.credits;
    std::string text;
    const std::pair<const char*, std::string*> kKeyed[] = {
        {"by", &unkeyed.author}, {"copyright", &unkeyed.copyright}, {"license", &unkeyed.license}};
    for (auto [key, value] : kKeyed) {
        if (!value->empty()) text += Quoted(*value, key, puzzle);
        value->clear();
    }
    for (const std::string& note : CreditNotes(unkeyed)) {
        if (ReadsAsNote(note)) text += ShownAsUtf8(note) + "\n";
    }
    return text;
}

}  // namespace

std::string NonText(const Puzzle& written, NonDialect dialect) {
    const Puzzle puzzle = WithCreditsTaken(written);
    std::string text;
    if (!puzzle.title.empty()) text += Quoted(puzzle.title, "title", puzzle);
    if (!puzzle.number.empty()) text += Quoted(puzzle.number, "catalogue", puzzle);
    text += CreditsNon(puzzle);
    for (const std::string& note : puzzle.notes) {
        if (ReadsAsNote(note)) text += ShownAsUtf8(note) + "\n";
    }
    text += "width " + std::to_string(puzzle.width) + "\nheight " + std::to_string(puzzle.height) +
            "\n";
    ColourForm form;
    // A black-and-white puzzle needs no colours, but one in another colour keeps its own.
    const std::array<int16_t, 3> black{0, 0, 0};
    if (puzzle.colours.size() > 1 ||
        (puzzle.colours.size() == 1 && puzzle.colours[0].rgb != black)) {
        form = dialect == NonDialect::Nonny ? NamedForm(puzzle) : CharacterForm(puzzle);
        for (const std::string& line : form.lines) text += line;
    }
    return text + Section("rows", puzzle.rows, form, puzzle) +
           Section("columns", puzzle.columns, form, puzzle);
}

std::string NonText(const Puzzle& puzzle) { return NonText(puzzle, NonDialect::Extension); }

std::string NonnyNonText(const Puzzle& puzzle) { return NonText(puzzle, NonDialect::Nonny); }

}  // namespace hintloom
