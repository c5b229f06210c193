#include "formats/non/non_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/common/clues.h"
#include "formats/common/colours.h"
#include "formats/common/goal_check.h"
#include "formats/common/puzzle_file_limits.h"

namespace hintloom {

namespace {

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool IsPuzzleBreak(std::string_view line) {
    return line.size() >= 4 && line.find_first_not_of('=') == std::string_view::npos;
}

// One puzzle as the lines of the file build it.
class NonPuzzle {
  public:
    explicit NonPuzzle(std::string name) { result_.puzzle.source = std::move(name); }

    bool Empty() const { return !touched_; }

    void ReadLine(std::string_view line, LineReader& reader) {
        touched_ = true;
        int number = reader.LineNumber();
        size_t space = line.find_first_of(" \t");
        std::string key = AsciiLowerCase(line.substr(0, space));
        std::string_view value =
            space == std::string_view::npos ? std::string_view{} : TrimBlanks(line.substr(space));
        if (key == "width" || key == "height") {
            SetSize(key, value, number);
        } else if ((key == "rows" || key == "columns") && !value.empty()) {
            SetSize(key == "rows" ? "height" : "width", value, number);
        } else if (key == "rows" || key == "columns") {
            ReadSection(key, reader);
        } else if (key == "color" || key == "colour") {
            DefineColour(value, number);
        } else if (key == "title") {
            result_.puzzle.title = Unquoted(value);
            result_.puzzle.sourceLines.title = number;
        } else if (key == "goal") {
            goal_ = Unquoted(value);
            goalLine_ = number;
        } else if (key != "maxrule") {
            result_.puzzle.notes.emplace_back(line);
        }
    }

    ImportedPuzzle Finish(int lastLine) {
        Puzzle& puzzle = result_.puzzle;
        const std::pair<bool, const char*> missing[] = {
            {puzzle.width == 0, "width"},
            {puzzle.height == 0, "height"},
            {puzzle.rows.empty(), "rows section"},
            {puzzle.columns.empty(), "columns section"},
        };
        for (auto [absent, what] : missing) {
            if (absent) Refuse(lastLine, std::string("the puzzle has no ") + what);
        }
        AddDefaultColourIfUsed();
        WriteEmptyLinesAsZero(result_.puzzle);
        RequirePuzzleFileLimits(puzzle);
        if (!goal_.empty()) CheckGoal();
        return std::move(result_);
    }

  private:
    [[noreturn]] void Refuse(int line, const std::string& reason) const {
        throw Failure(result_.puzzle.source, line, reason);
    }

    void SetSize(const std::string& axis, std::string_view value, int line) {
        int16_t& side = axis == "width" ? result_.puzzle.width : result_.puzzle.height;
        if (side != 0) Refuse(line, axis + ": given a second time; a puzzle has one " + axis);
        std::optional<int> size = ReadDigits(value);
        if (!size || *size < 1 || *size > kLargestSide) {
            Refuse(line, axis + ": " + Quoted(value) + " is not a size from 1 to 32767");
        }
        side = static_cast<int16_t>(*size);
    }

    // The colour number of a clue's colour character; 0 stands for a clue without one.
    uint8_t ColourOf(char character, int line) {
        auto known = std::ranges::find(characters_, character);
        if (known != characters_.end())
            return static_cast<uint8_t>(known - characters_.begin() + 1);
        if (characters_.size() == kMaxColours) {
            Refuse(line, "a tenth colour is used here; a puzzle file holds at most 9");
        }
        characters_.push_back(character);
        Colour colour;
        colour.code = character == 0 ? "" : CodeForName(std::string(1, character));
        colour.rgb = StandInRgb(characters_.size() - 1);
        colour.sourceLine = line;
        result_.puzzle.colours.push_back(colour);
        return static_cast<uint8_t>(characters_.size());
    }

    void DefineColour(std::string_view value, int line) {
        size_t space = value.find_first_of(" \t");
        std::string_view character = value.substr(0, space);
        std::string_view rgb =
            space == std::string_view::npos ? "" : TrimBlanks(value.substr(space));
        std::optional<std::array<int16_t, 3>> parsed = ReadHexRgb(rgb);
        if (character.size() != 1 || !parsed) {
            Refuse(line, "color: " + Quoted(value) +
                             " is not a colour character and a colour such as #FF0000");
        }
        result_.puzzle.colours[ColourOf(character.front(), line) - 1].rgb = *parsed;
    }

    HintLine ReadClues(std::string_view line, const std::string& section, int number) {
        HintLine hints;
        hints.sourceLine = number;
        for (size_t start = 0; start <= line.size();) {
            size_t comma = std::min(line.find(',', start), line.size());
            std::string_view item = TrimBlanks(line.substr(start, comma - start));
            start = comma + 1;
            if (item.empty()) continue;
            size_t digits = item.find_first_not_of("0123456789");
            std::string_view colour = digits == std::string_view::npos ? "" : item.substr(digits);
            std::optional<int> length = ReadDigits(item.substr(0, digits));
            if (!length || colour.size() > 1) {
                Refuse(number, section + ": " + Quoted(item) + " is not a number");
            }
            if (*length > kLongestRun) {
                Refuse(number, section + ": " + WhyNotRunLength(item.substr(0, digits)));
            }
            if (*length == 0) continue;
            char character = colour.empty() ? '\0' : colour.front();
            hints.runs.push_back({ColourOf(character, number), static_cast<uint8_t>(*length)});
        }
        return hints;
    }

    void ReadSection(const std::string& section, LineReader& reader) {
        Puzzle& puzzle = result_.puzzle;
        bool rows = section == "rows";
        int count = rows ? puzzle.height : puzzle.width;
        if (count == 0) {
            Refuse(reader.LineNumber(),
                   section + ": the " + (rows ? "height" : "width") + " must be given before it");
        }
        std::vector<HintLine>& lines = rows ? puzzle.rows : puzzle.columns;
        lines.clear();
        for (int k = 0; k < count; ++k) {
            if (reader.AtEnd()) {
                Refuse(reader.LineNumber(), section + ": the file ends after " + std::to_string(k) +
                                                " of " + std::to_string(count) + " lines");
            }
            std::string_view line = TrimBlanks(reader.ReadLine());
            lines.push_back(ReadClues(line, section, reader.LineNumber()));
        }
    }

    // Clues without a colour character are in the one colour of a black-and-white puzzle.
    void AddDefaultColourIfUsed() {
        if (result_.puzzle.colours.empty()) ColourOf('\0', 0);
        auto plain = std::ranges::find(characters_, '\0');
        if (plain == characters_.end()) return;
        Colour& colour = result_.puzzle.colours[static_cast<size_t>(plain - characters_.begin())];
        colour.code = "B";
        colour.rgb = {0, 0, 0};
    }

    void CheckGoal() {
        std::vector<uint8_t> picture;
        // In black and white any mark but 0 is a filled square; in colour, its colour character.
        bool plain = characters_ == std::vector<char>{'\0'};
        for (char c : goal_) {
            if (c == ' ' || c == '\t') continue;
            bool empty = c == '0' || c == '.';
            picture.push_back(empty ? 0 : plain || c == '1' ? 1 : FindColour(c));
        }
        if (auto mismatch = GoalMismatch(result_.puzzle, picture, "the goal")) {
            result_.warnings.push_back({goalLine_, *mismatch});
        }
    }

    uint8_t FindColour(char character) const {
        auto known = std::ranges::find(characters_, character);
        return known == characters_.end() ? 255
                                          : static_cast<uint8_t>(known - characters_.begin() + 1);
    }

    ImportedPuzzle result_;
    std::vector<char> characters_;  // colour number c is characters_[c - 1]
    std::string goal_;
    int goalLine_ = 0;
    bool touched_ = false;
};

}  // namespace

std::vector<ImportedPuzzle> ReadNonFile(const TextSource& source) {
    std::vector<ImportedPuzzle> puzzles;
    LineReader reader(source);
    NonPuzzle current(source.name());
    while (!reader.AtEnd()) {
        std::string_view line = TrimBlanks(reader.ReadLine());
        if (IsPuzzleBreak(line)) {
            if (!current.Empty()) puzzles.push_back(current.Finish(reader.LineNumber()));
            current = NonPuzzle(source.name());
        } else if (!line.empty()) {
            current.ReadLine(line, reader);
        }
    }
    if (!current.Empty() || puzzles.empty()) puzzles.push_back(current.Finish(reader.LineNumber()));
    return puzzles;
}

}  // namespace hintloom
