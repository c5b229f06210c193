#include "formats/html/html_page.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "base/windows1252.h"
#include "formats/common/colours.h"
#include "formats/html/page_parts.h"

namespace hintloom {

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// As the clue sheet heads itself: "No. 2 · Summer Strawberry".
std::string Heading(const Puzzle& puzzle) {
    std::string title = Trimmed(ShownAsUtf8(puzzle.title));
    std::string number = Trimmed(ShownAsUtf8(puzzle.number));
    if (number.empty()) return title;
    number = "No. " + number;
    return title.empty() ? number : number + " \u00B7 " + title;
}

nlohmann::json Clues(const std::vector<HintLine>& lines) {
    nlohmann::json clues = nlohmann::json::array();
    for (const HintLine& line : lines) {
        nlohmann::json runs = nlohmann::json::array();
        for (const Run& run : line.shownRuns()) runs.push_back({run.colour, run.length});
        clues.push_back(runs);
    }
    return clues;
}

// FNV-1a, so that a page keeps its progress apart from every other puzzle's in the browser.
std::string KeyOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string key;
    for (int shift = 60; shift >= 0; shift -= 4) key += kHexDigits[(hash >> shift) & 0xF];
    return key;
}

std::string Dumped(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The puzzle as the script reads it, safe inside a <script> element: a "<" only ever stands in a
// string, where \u003c means the same, so no text of the puzzle can close the element.
std::string PuzzleData(const Puzzle& puzzle) {
    nlohmann::json data;
    data["heading"] = Heading(puzzle);
    data["author"] = Trimmed(ShownAsUtf8(puzzle.credits.author));
    data["width"] = puzzle.width;
    data["height"] = puzzle.height;
    nlohmann::json colours = nlohmann::json::array();
    for (const Colour& colour : puzzle.colours) colours.push_back(HexRgb(colour.rgb));
    data["colours"] = colours;
    data["columns"] = Clues(puzzle.columns);
    data["rows"] = Clues(puzzle.rows);
    data["key"] = KeyOf(Dumped(data));
    std::string text;
    for (char c : Dumped(data)) {
        if (c == '<') {
            text += "\\u003c";
        } else {
            text += c;
        }
    }
    return text;
}

// The markup with each {{NAME}} replaced in one pass, so that nothing put in is read again.
std::string Filled(std::string_view markup, const std::map<std::string, std::string>& parts) {
    std::string page;
    size_t at = 0;
    while (true) {
        size_t open = markup.find("{{", at);
        size_t close = open == std::string_view::npos ? open : markup.find("}}", open);
        if (close == std::string_view::npos) break;
        page += markup.substr(at, open - at);
        page += parts.at(std::string(markup.substr(open + 2, close - open - 2)));
        at = close + 2;
    }
    page += markup.substr(at);
    return page;
}

}  // namespace

std::string HtmlPage(const Puzzle& puzzle) {
    std::string heading = Heading(puzzle);
    return Filled(kPageHtml, {{"title", EscapedMarkup(heading.empty() ? "Nonogram" : heading)},
                              {"style", std::string(kPageCss)},
                              {"script", std::string(kPageJs)},
                              {"puzzle", PuzzleData(puzzle)}});
}

}  // namespace hintloom
