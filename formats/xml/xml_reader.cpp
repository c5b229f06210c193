#include "formats/xml/xml_reader.h"

#include "base/failure.h"
#include "base/text.h"
#include "formats/xml/wide_text.h"
#include "formats/xml/xml_file.h"
#include "formats/xml/xml_puzzle.h"

namespace hintloom {

namespace {

// What the puzzle set says about all its puzzles.
std::vector<std::string> SetNotes(pugi::xml_node set) {
    std::vector<std::string> notes;
    for (pugi::xml_node child : set.children()) {
        std::string title = std::string_view(child.name()) == "title" ? Flowed(TextOf(child)) : "";
        if (!title.empty()) {
            notes.push_back("puzzleset title: " + title);
        } else if (std::optional<std::string> note = NoteOf(child)) {
            notes.push_back(*note);
        }
    }
    return notes;
}

}  // namespace

std::vector<ImportedPuzzle> ReadXmlFile(const TextSource& source) {
    XmlFile file(source);
    pugi::xml_node root = file.Root();
    std::string_view name = root.name();
    if (name == "puzzle") return {ReadXmlPuzzle(file, root, {})};
    if (name != "puzzleset") {
        file.Refuse(root,
                    "the root element is <" + Clipped(name) + ">, not <puzzleset> or <puzzle>");
    }
    std::vector<std::string> notes = SetNotes(root);
    std::vector<ImportedPuzzle> puzzles;
    for (pugi::xml_node puzzle : root.children("puzzle")) {
        puzzles.push_back(ReadXmlPuzzle(file, puzzle, notes));
    }
    if (puzzles.empty()) file.Refuse(root, "the <puzzleset> holds no <puzzle>");
    return puzzles;
}

bool LooksLikeXml(std::string_view text) {
    std::string decoded;
    if (std::optional<WideEncoding> encoding = WideEncodingOf(text)) {
        // Its first characters are enough, and may end inside one.
        decoded =
            Utf8Of(text.substr(0, std::min<size_t>(text.size(), 1024) / 4 * 4), *encoding).utf8;
        text = decoded;
    }
    text = WithoutByteOrderMark(text);
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || first + 1 >= text.size() || text[first] != '<') {
        return false;
    }
    char next = text[first + 1];
    return next == '?' || next == '!' || (next >= 'a' && next <= 'z') ||
           (next >= 'A' && next <= 'Z');
}

}  // namespace hintloom
