#include "formats/xml/xml_writer.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "base/windows1252.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"

namespace hintloom {

namespace {

constexpr const char* kBackground = "white";

bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// XML holds no control character but the tab, nor U+FFFE or U+FFFF, not even as a reference; a
// line end in a text reads back as a space.
std::string TextXml(const std::string& text, const std::string& what, const Puzzle& puzzle) {
    auto control = std::ranges::find_if(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
    if (control != text.end()) {
        throw Failure(puzzle.source, "the " + what + " holds the control character '" +
                                         std::string(1, *control) +
                                         "', which an XML puzzle file does not keep");
    }
    std::string utf8 = ShownAsUtf8(text);
    constexpr std::pair<std::string_view, const char*> kNonCharacters[] = {
        {"\xEF\xBF\xBE", "U+FFFE"}, {"\xEF\xBF\xBF", "U+FFFF"}};
    for (auto [bytes, name] : kNonCharacters) {
        if (utf8.find(bytes) != std::string::npos) {
            throw Failure(puzzle.source, "the " + what + " holds the non-character " + name +
                                             ", which an XML puzzle file does not keep");
        }
    }
    return EscapedMarkup(utf8);
}

std::string Element(const char* name, const std::string& text) {
    return std::string("    <") + name + ">" + text + "</" + name + ">\n";
}

// Codes, lower-cased, where each is a plain name of its own; else a to i.
std::vector<std::string> NamesFor(const Puzzle& puzzle) {
    std::vector<std::string> names;
    for (const Colour& colour : puzzle.colours) names.push_back(AsciiLowerCase(colour.code));
    std::set<std::string> distinct(names.begin(), names.end());
    bool plain = std::ranges::all_of(names, [](const std::string& name) {
        return !name.empty() && name != kBackground &&
               std::ranges::all_of(name, IsAsciiLetterOrDigit);
    });
    if (plain && distinct.size() == names.size()) return names;
    for (size_t c = 0; c < names.size(); ++c) names[c] = std::string(1, static_cast<char>('a' + c));
    return names;
}

// Each colour's first letter where no colour before it took it, else the first letter or digit
// free; the background has '.'.
std::vector<char> CharactersFor(const std::vector<std::string>& names) {
    std::string taken = ".";
    for (const std::string& name : names) {
        taken += FreeCharacter(taken, name.substr(0, 1) + "abcdefghijklmnopqrstuvwxyz0123456789");
    }
    return {taken.begin() + 1, taken.end()};
}

std::string RgbXml(const Colour& colour, size_t number, const Puzzle& puzzle) {
    RequireByteComponents(colour, number, puzzle, "an XML puzzle file");
    return AsciiLowerCase(HexRgb(colour.rgb).substr(1));
}

std::string ColourXml(const std::string& name, char character, const std::string& rgb) {
    return "    <color name=\"" + name + "\" char=\"" + character + "\">" + rgb + "</color>\n";
}

std::string CluesXml(const char* type, const char* item, const std::vector<HintLine>& lines,
                     const std::vector<std::string>& names, const Puzzle& puzzle) {
    std::string xml = std::string("    <clues type=\"") + type + "\">\n";
    for (size_t k = 0; k < lines.size(); ++k) {
        xml += "      <line>";
        for (Run run : lines[k].runs) {
            if (run.colour < 1 || run.colour > names.size()) {
                throw Failure(puzzle.source, lines[k].sourceLine,
                              std::string(item) + " " + std::to_string(k + 1) +
                                  " has a run in colour " + std::to_string(run.colour) +
                                  ", which the puzzle does not have");
            }
            if (run.length == 0) continue;
            xml += run.colour == 1 ? "<count>" : "<count color=\"" + names[run.colour - 1] + "\">";
            xml += std::to_string(run.length) + "</count>";
        }
        xml += "</line>\n";
    }
    return xml + "    </clues>\n";
}

// The credits the format has elements for; the license, which it has none for, is a note.
std::string CreditsXml(const Puzzle& puzzle) {
    const Credits& credits = puzzle.credits;
    const std::pair<const char*, const std::string*> kElements[] = {
        {"author", &credits.author},
        {"copyright", &credits.copyright},
        {"source", &credits.origin},
        {"description", &credits.description},
    };
    std::string xml;
    for (auto [name, text] : kElements) {
        if (!text->empty()) xml += Element(name, TextXml(*text, name, puzzle));
    }
    return xml;
}

std::string NotesXml(const Puzzle& puzzle) {
    std::vector<std::string> notes = puzzle.notes;
    if (!puzzle.credits.license.empty()) {
        Credits license;
        license.license = puzzle.credits.license;
        notes.insert(notes.begin(), CreditNotes(license).front());
    }
    std::string xml;
    for (const std::string& note : notes) xml += Element("note", TextXml(note, "note", puzzle));
    return xml;
}

}  // namespace

std::string XmlText(const Puzzle& written) {
    const Puzzle puzzle = WithCreditsTaken(written);
    if (puzzle.colours.empty() || puzzle.colours.size() > kMaxColours) {
        throw Failure(puzzle.source, "has " + std::to_string(puzzle.colours.size()) +
                                         " colours; a puzzle has 1 to 9");
    }
    std::vector<std::string> names = NamesFor(puzzle);
    std::vector<char> characters = CharactersFor(names);
    // The format's own files name a DTD by a URL, which readers that load DTDs would fetch; without
    // it the document is as valid, and offline.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE pbn>\n"
        "<puzzleset>\n  <puzzle type=\"grid\" defaultcolor=\"" +
        names[0] + "\" backgroundcolor=\"" + kBackground + "\">\n";
    if (!puzzle.number.empty()) xml += Element("id", TextXml(puzzle.number, "number", puzzle));
    if (!puzzle.title.empty()) xml += Element("title", TextXml(puzzle.title, "title", puzzle));
    xml += CreditsXml(puzzle);
    xml += ColourXml(kBackground, '.', "ffffff");
    for (size_t c = 0; c < names.size(); ++c) {
        xml += ColourXml(names[c], characters[c], RgbXml(puzzle.colours[c], c + 1, puzzle));
    }
    xml += CluesXml("columns", "column", puzzle.columns, names, puzzle) +
           CluesXml("rows", "row", puzzle.rows, names, puzzle);
    return xml + NotesXml(puzzle) + "  </puzzle>\n</puzzleset>\n";
}

}  // namespace hintloom
