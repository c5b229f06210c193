#include "formats/xml/xml_puzzle.h"

#include <algorithm>
#include <array>

#include "base/failure.h"
#include "base/text.h"
#include "formats/common/clues.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"
#include "formats/common/goal_check.h"
#include "formats/common/puzzle_file_limits.h"

namespace hintloom {

namespace {

// "ff0000" or "f00", with or without a leading '#'.
std::optional<std::array<int16_t, 3>> Rgb(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::string sixDigits = "#";
    for (char digit : text)
        sixDigits += text.size() == 3 ? std::string(2, digit) : std::string(1, digit);
    return ReadHexRgb(sixDigits);
}

struct ColourDefinition {
    std::string name;
    std::string character;
    std::array<int16_t, 3> rgb{};
    pugi::xml_node node;
    int line = 0;
};

// One <puzzle> element as its children build it.
class XmlPuzzle {
  public:
    XmlPuzzle(XmlFile& file, pugi::xml_node node, const std::vector<std::string>& setNotes)
        : file_(file), node_(node) {
        result_.puzzle.source = file.name();
        result_.puzzle.notes = setNotes;
        default_ = AttributeOr(node, "defaultcolor", "black");
        background_ = AttributeOr(node, "backgroundcolor", "white");
    }

    ImportedPuzzle Read() {
        std::string type = AttributeOr(node_, "type", "grid");
        if (type != "grid") {
            file_.Refuse(node_,
                         "<puzzle> type " + Quoted(type) + ": only grid puzzles fit a puzzle file");
        }
        ReadTexts();
        for (pugi::xml_node colour : node_.children("color")) Define(colour);
        for (const ColourDefinition& colour : definitions_) {
            if (colour.name != background_) NumberOf(colour.name, colour.node);
        }
        ReadClues();
        if (result_.puzzle.colours.empty()) NumberOf(default_, node_);
        WriteEmptyLinesAsZero(result_.puzzle);
        TakeCreditNotes(result_.puzzle);
        RequirePuzzleFileLimits(result_.puzzle);
        for (pugi::xml_node solution : node_.children("solution")) Check(solution);
        return std::move(result_);
    }

  private:
    void ReadTexts() {
        Puzzle& puzzle = result_.puzzle;
        for (pugi::xml_node child : node_.children()) {
            std::string_view name = child.name();
            if (name == "title") {
                puzzle.title = Flowed(TextOf(child));
                puzzle.sourceLines.title = file_.LineOf(child);
            } else if (name == "id") {
                puzzle.number = Flowed(TextOf(child));
                puzzle.sourceLines.number = file_.LineOf(child);
            } else if (std::optional<std::string> note = NoteOf(child)) {
                puzzle.notes.push_back(*note);
            }
        }
    }

    void Define(pugi::xml_node node) {
        ColourDefinition colour;
        colour.name = node.attribute("name").value();
        colour.character = node.attribute("char").value();
        colour.node = node;
        colour.line = file_.LineOf(node);
        std::string quoted = "<color> " + Quoted(colour.name);
        if (colour.name.empty()) file_.Refuse(node, "<color> has no name");
        if (Definition(colour.name)) file_.Refuse(node, quoted + " is defined a second time");
        if (!colour.character.empty() && !IsOneCharacter(colour.character)) {
            file_.Refuse(node,
                         quoted + ": char " + Quoted(colour.character) + " is not one character");
        }
        std::string value(Trimmed(TextOf(node)));
        std::optional<std::array<int16_t, 3>> rgb = Rgb(value);
        if (!rgb) {
            file_.Refuse(node,
                         quoted + ": " + Quoted(value) + " is not an RGB colour such as ff0000");
        }
        colour.rgb = *rgb;
        definitions_.push_back(colour);
    }

    static bool IsOneCharacter(std::string_view text) {
        return std::ranges::count_if(text, [](char c) {
                   return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
               }) == 1;
    }

    const ColourDefinition* Definition(std::string_view name) const {
        auto found = std::ranges::find(definitions_, name, &ColourDefinition::name);
        return found == definitions_.end() ? nullptr : &*found;
    }

    // The colour number of a clue colour, given one at its first use; `at` is where it is used.
    uint8_t NumberOf(const std::string& name, pugi::xml_node at) {
        auto known = std::ranges::find(names_, name);
        if (known != names_.end()) return static_cast<uint8_t>(known - names_.begin() + 1);
        if (names_.size() == kMaxColours) {
            file_.Refuse(at, "a tenth colour, " + Quoted(name) + "; a puzzle file holds at most 9");
        }
        Colour colour;
        // A character reference can put a line end or another control character into a name;
        // such a code would break the line it is written on, so the colour gets none.
        bool printable = std::ranges::none_of(
            name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        colour.code = printable ? CodeForName(name) : "";
        if (const ColourDefinition* defined = Definition(name)) {
            colour.rgb = defined->rgb;
            colour.sourceLine = defined->line;
        } else {
            colour.rgb = name == "black"   ? std::array<int16_t, 3>{0, 0, 0}
                         : name == "white" ? std::array<int16_t, 3>{255, 255, 255}
                                           : StandInRgb(names_.size());
        }
        names_.push_back(name);
        result_.puzzle.colours.push_back(colour);
        return static_cast<uint8_t>(names_.size());
    }

    void ReadClues() {
        std::array<bool, 2> seen{};
        for (pugi::xml_node clues : node_.children("clues")) {
            std::string type = clues.attribute("type").value();
            if (type != "columns" && type != "rows") {
                file_.Refuse(clues,
                             "<clues> type " + Quoted(type) + " is neither columns nor rows");
            }
            bool rows = type == "rows";
            std::string element = "<clues type=\"" + type + "\">";
            if (seen[rows]) file_.Refuse(clues, "a second " + element + "; a puzzle has one");
            seen[rows] = true;
            SetAxis(rows, ReadLines(clues, element), file_.LineOf(clues));
        }
        for (const char* type : {"columns", "rows"}) {
            if (!seen[type == std::string_view("rows")]) {
                file_.Refuse(node_, std::string("the puzzle has no <clues type=\"") + type + "\">");
            }
        }
    }

    void SetAxis(bool rows, std::vector<HintLine> lines, int sourceLine) {
        Puzzle& puzzle = result_.puzzle;
        auto count = static_cast<int16_t>(lines.size());
        if (rows) {
            puzzle.rows = std::move(lines);
            puzzle.height = count;
            puzzle.sourceLines.height = sourceLine;
        } else {
            puzzle.columns = std::move(lines);
            puzzle.width = count;
            puzzle.sourceLines.width = sourceLine;
        }
    }

    std::vector<HintLine> ReadLines(pugi::xml_node clues, const std::string& element) {
        std::vector<HintLine> lines;
        for (pugi::xml_node line : clues.children("line")) {
            if (lines.size() == kLargestSide) {
                file_.Refuse(line, element +
                                       " has more than 32767 lines; a puzzle file holds at "
                                       "most 32767");
            }
            HintLine hints;
            hints.sourceLine = file_.LineOf(line);
            for (pugi::xml_node count : line.children("count")) {
                Run run = ReadCount(count);
                if (run.length > 0) hints.runs.push_back(run);
            }
            if (hints.runs.size() > kMostRuns) {
                file_.Refuse(line, "<line> " + WhyNotRunCount(hints.runs.size()));
            }
            lines.push_back(std::move(hints));
        }
        if (lines.empty()) file_.Refuse(clues, element + " holds no <line>");
        return lines;
    }

    Run ReadCount(pugi::xml_node count) {
        std::string value(Trimmed(TextOf(count)));
        std::optional<int> length = ReadDigits(value);
        if (!length) file_.Refuse(count, "<count> " + Quoted(value) + " is not a number");
        if (*length > kLongestRun) {
            file_.Refuse(count, "<count> " + WhyNotRunLength(value));
        }
        std::string name = AttributeOr(count, "color", default_.c_str());
        if (name == background_) {
            file_.Refuse(count, "<count> is in the background colour " + Quoted(name));
        }
        if (*length == 0) return {1, 0};
        return {NumberOf(name, count), static_cast<uint8_t>(*length)};
    }

    // A goal or a solution is the picture the clues must give; a saved game may be unfinished.
    void Check(pugi::xml_node solution) {
        std::string type = AttributeOr(solution, "type", "goal");
        pugi::xml_node image = solution.child("image");
        if ((type != "goal" && type != "solution") || !image) return;
        std::vector<uint8_t> picture = Picture(TextOf(image));
        std::optional<std::string> mismatch =
            GoalMismatch(result_.puzzle, picture, type == "goal" ? "the goal" : "the solution");
        if (mismatch) {
            result_.warnings.push_back({file_.LineOf(image), *mismatch});
        } else if (result_.goal.empty()) {
            result_.goal = std::move(picture);
        }
    }

    // The squares of the rows written between '|'; each character is one square, and a set of
    // characters in brackets, a square not yet decided, is one square that matches no colour.
    std::vector<uint8_t> Picture(std::string_view image) const {
        std::vector<uint8_t> picture;
        for (size_t open = image.find('|'); open != std::string_view::npos;) {
            size_t close = image.find('|', open + 1);
            if (close == std::string_view::npos) break;
            std::string_view row = image.substr(open + 1, close - open - 1);
            for (size_t at = 0; at < row.size();) {
                size_t end = at + 1;
                if (row[at] == '[') {
                    end = std::min(row.find(']', at), row.size() - 1) + 1;
                } else {
                    while (end < row.size() &&
                           (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80)
                        ++end;
                }
                picture.push_back(row[at] == '[' ? 255 : SquareOf(row.substr(at, end - at)));
                at = end;
            }
            open = image.find('|', close + 1);
        }
        return picture;
    }

    // 0 for the background, else the colour number; 255 for a character of no clue colour. Black
    // and white, when not defined, are written X and '.'.
    uint8_t SquareOf(std::string_view character) const {
        auto defined = std::ranges::find(definitions_, character, &ColourDefinition::character);
        std::string name = defined != definitions_.end() ? defined->name
                           : character == "X"            ? "black"
                           : character == "."            ? "white"
                                                         : "";
        if (name == background_) return 0;
        auto known = std::ranges::find(names_, name);
        return known == names_.end() || name.empty()
                   ? 255
                   : static_cast<uint8_t>(known - names_.begin() + 1);
    }

    XmlFile& file_;
    pugi::xml_node node_;
    ImportedPuzzle result_;
    std::string default_;
    std::string background_;
    std::vector<ColourDefinition> definitions_;
    std::vector<std::string> names_;  // colour number c is names_[c - 1]
};

}  // namespace

ImportedPuzzle ReadXmlPuzzle(XmlFile& file, pugi::xml_node node,
                             const std::vector<std::string>& setNotes) {
    return XmlPuzzle(file, node, setNotes).Read();
}

std::optional<std::string> NoteOf(pugi::xml_node node) {
    std::string_view name = node.name();
    std::string text = Flowed(TextOf(node));
    // A blank note parts others, as a blank comment line does in a description.
    if (name == "note") return text;
    if (text.empty()) return std::nullopt;
    for (std::string_view label : {"author", "authorid", "copyright", "source", "description"}) {
        if (name == label) return std::string(label) + ": " + text;
    }
    return std::nullopt;
}

}  // namespace hintloom
