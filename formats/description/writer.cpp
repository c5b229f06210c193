#include "formats/description/writer.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/source.h"
#include "base/text.h"
#include "formats/common/credits.h"

namespace hintloom {

namespace {

// A code is kept only where every run written with it reads back as its colour: codes are tried
// in order as prefixes, so no code may start with one before it, and a hint line must not read as
// a section header or a comment. The reader upper-cases codes (by Windows-1252, so that 'ë' is
// 'Ë'), so they are compared as it will see them. A code that starts with a digit would read back
// too, but `121` for colour 1 and length 21 is no hint a person can read.
bool CodesAreSafe(const std::vector<Colour>& colours) {
    std::vector<std::string> read;
    for (const Colour& colour : colours) read.push_back(UpperCase(colour.code));
    for (size_t later = 0; later < read.size(); ++later) {
        const std::string& code = read[later];
        bool control = std::ranges::any_of(
            code, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        if (code.empty() || control || (code[0] >= '0' && code[0] <= '9') ||
            code.find_first_of(" ,;") != std::string::npos || code.starts_with("COLUMNS") ||
            code.starts_with("ROWS")) {
            return false;
        }
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (code.starts_with(read[earlier])) return false;
            // A run of this colour, its code and then digits, would read as the earlier one's.
            const std::string& before = read[earlier];
            if (before.starts_with(code) &&
                before.find_first_not_of("0123456789", code.size()) == std::string::npos) {
                return false;
            }
        }
    }
    return true;
}

// A run is its code and then its length, so a code that ends in digits runs into it: a run of 2
// of 'BF42020' reads 'BF420202'.
bool CodesReadClearly(const std::vector<Colour>& colours) {
    return std::ranges::none_of(colours, [](const Colour& colour) {
        return !colour.code.empty() && colour.code.back() >= '0' && colour.code.back() <= '9';
    });
}

std::vector<std::string> CodesFor(const Puzzle& puzzle) {
    std::vector<std::string> codes;
    bool own = WritesOwnCodes(puzzle);
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        codes.push_back(own ? puzzle.colours[c].code : std::string(1, static_cast<char>('A' + c)));
    }
    return codes;
}

// Quoted, so that spaces at either end stay and a quote inside needs nothing.
std::string QuotedText(const std::string& text, const char* keyword, const Puzzle& puzzle) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Failure(puzzle.source, std::string("the ") + keyword +
                                         " holds a line end, which a description cannot write");
    }
    return std::string(keyword) + " \"" + text + "\"\n";
}

std::string HintLineText(const HintLine& line, const std::vector<std::string>& codes) {
    // A bare 0 reads back as the first colour's empty run, so only that one is written so.
    if (line.runs.size() == 1 && line.runs.front().length == 0 && line.runs.front().colour == 1) {
        return "0\n";
    }
    std::string text;
    for (Run run : line.runs) {
        if (!text.empty()) text += ", ";
        text += codes[run.colour - 1] + std::to_string(run.length);
    }
    return text + "\n";
}

// A section writes a hint for every line, and no hint line is empty; lines without runs come only
// from a missing section, so such an axis is written without one.
std::string Section(const char* keyword, const char* item, const std::vector<HintLine>& lines,
                    const std::vector<std::string>& codes, const Puzzle& puzzle) {
    auto empty = [](const HintLine& line) { return line.runs.empty(); };
    if (std::ranges::all_of(lines, empty)) return {};
    auto first = std::ranges::find_if(lines, empty);
    if (first != lines.end()) {
        throw Failure(puzzle.source,
                      std::string(item) + " " + std::to_string(first - lines.begin() + 1) +
                          " has no runs at all while others have some, which a description cannot "
                          "write");
    }
    std::string text = std::string(keyword) + "\n";
    for (const HintLine& line : lines) text += HintLineText(line, codes);
    return text;
}

// The reader refuses a line longer than any description needs; a long note, or many runs with a
// long code, would make one.
void RequireLinesFit(const std::string& text, const Puzzle& puzzle) {
    size_t number = 1;
    for (size_t start = 0; start < text.size(); ++number) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > kMaxLineBytes) {
            throw Failure(puzzle.source, "line " + std::to_string(number) +
                                             " of its description would take " +
                                             std::to_string(end - start) +
                                             " bytes; a description line holds at most 1 MiB");
        }
        start = end + 1;
    }
}

// A comment above the colours for one whose name gave way to a short code, so that the name is not
// lost; none for a name that holds what a comment line cannot.
std::string NameNote(const std::string& name, const std::string& code) {
    bool printable = std::ranges::none_of(
        name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (name.empty() || name == code || !printable) return {};
    return "; " + code + ": " + Clipped(name) + "\n";
}

}  // namespace

bool WritesOwnCodes(const Puzzle& puzzle) {
    return CodesAreSafe(puzzle.colours) && CodesReadClearly(puzzle.colours);
}

std::string DescriptionText(const Puzzle& puzzle) {
    if (puzzle.colours.size() > kMaxColours) {
        throw Failure(puzzle.source, "has " + std::to_string(puzzle.colours.size()) +
                                         " colours; a description holds at most 9");
    }
    std::vector<std::string> codes = CodesFor(puzzle);
    std::string text;
    for (const std::string& note : CreditNotes(puzzle.credits)) text += "; " + note + "\n";
    for (const std::string& note : puzzle.notes) text += "; " + note + "\n";
    text += QuotedText(puzzle.title, "TITLE", puzzle) +
            QuotedText(puzzle.number, "NUMBER", puzzle) + "WIDTH " + std::to_string(puzzle.width) +
            "\nHEIGHT " + std::to_string(puzzle.height) + "\n";
    for (size_t c = 0; c < puzzle.colours.size(); ++c)
        text += NameNote(puzzle.colours[c].code, codes[c]);
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        const auto& rgb = puzzle.colours[c].rgb;
        text += "COLOUR " + codes[c] + ", " + std::to_string(rgb[0]) + ", " +
                std::to_string(rgb[1]) + ", " + std::to_string(rgb[2]) + "\n";
    }
    text += Section("COLUMNS", "column", puzzle.columns, codes, puzzle) +
            Section("ROWS", "row", puzzle.rows, codes, puzzle);
    RequireLinesFit(text, puzzle);
    return text;
}

}  // namespace hintloom
