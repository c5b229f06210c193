#include "formats/non/non_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/line_reader.h"
#include "base/text.h"
#include "formats/common/clues.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"
#include "formats/common/goal_check.h"
#include "formats/common/puzzle_file_limits.h"
#include "formats/non/quoted_text.h"

namespace hintloom {

namespace {

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// "FF0000" as a colour's RGB, with or without its '#'.
std::optional<std::array<int16_t, 3>> RgbWord(std::string_view word) {
    return ReadHexRgb(word.starts_with('#') ? std::string(word) : "#" + std::string(word));
}

// The words of a line of named runs, a name with its ':' apart from a length written close to it
// (`red:1`).
std::vector<std::string_view> NamedRunWords(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::string_view word : ClueWords(line)) {
        for (size_t colon = word.find(':');
             colon != std::string_view::npos && colon + 1 < word.size(); colon = word.find(':')) {
            words.push_back(word.substr(0, colon + 1));
            word.remove_prefix(colon + 1);
        }
        words.push_back(word);
    }
    return words;
}

bool IsPuzzleBreak(std::string_view line) {
    return line.size() >= 4 && line.find_first_not_of('=') == std::string_view::npos;
}

// One puzzle as the lines of the file build it.
class NonPuzzle {
  public:
    explicit NonPuzzle(std::string name) { result_.puzzle.source = std::move(name); }

    bool Empty() const { return !touched_; }

    // False when the line is refused, with the refusal kept for Refusal().
    [[nodiscard]] bool ReadLine(std::string_view line, LineReader& reader) {
        touched_ = true;
        int number = reader.LineNumber();
        size_t space = line.find_first_of(" \t");
        std::string key = AsciiLowerCase(line.substr(0, space));
        std::string_view value =
            space == std::string_view::npos ? std::string_view{} : TrimBlanks(line.substr(space));
        if ((key == "width" || key == "height") && value.find(',') != std::string_view::npos) {
            return SetSizesOfOneLine(line, number);
        } else if (key == "width" || key == "height") {
            return SetSize(key, value, number);
        } else if ((key == "rows" || key == "columns") && !value.empty()) {
            return SetSize(key == "rows" ? "height" : "width", value, number);
        } else if (key == "rows" || key == "columns") {
            return ReadSection(key, reader);
        } else if (key == "color" || key == "colour") {
            return DefineColour(value, number);
        } else if (key == "title") {
            result_.puzzle.title = UnescapedQuotedText(Unquoted(value));
            result_.puzzle.sourceLines.title = number;
        } else if (key == "catalogue") {
            result_.puzzle.number = UnescapedQuotedText(Unquoted(value));
            result_.puzzle.sourceLines.number = number;
        } else if (std::string* field = CreditOfKey(key); field != nullptr && field->empty()) {
            *field = UnescapedQuotedText(Unquoted(value));
        } else if (key == "goal") {
            goal_ = std::string(Unquoted(value));
            goalLine_ = number;
        } else if (key != "maxrule") {
            result_.puzzle.notes.emplace_back(line);
        }
        return true;
    }

    // The puzzle, or nothing when it is refused, with the refusal kept for Refusal().
    [[nodiscard]] std::optional<ImportedPuzzle> Finish(int lastLine) {
        Puzzle& puzzle = result_.puzzle;
        const std::pair<bool, const char*> missing[] = {
            {puzzle.width == 0, "width"},
            {puzzle.height == 0, "height"},
            {puzzle.rows.empty(), "rows section"},
            {puzzle.columns.empty(), "columns section"},
        };
        for (auto [absent, what] : missing) {
            if (absent) {
                Refuse(lastLine, std::string("the puzzle has no ") + what);
                return std::nullopt;
            }
        }
        AddDefaultColourIfUsed();
        WriteEmptyLinesAsZero(result_.puzzle);
        TakeCreditNotes(result_.puzzle);
        refusal_ = PuzzleFileLimitFault(result_.puzzle);
        if (refusal_) return std::nullopt;
        if (!goal_.empty()) CheckGoal();
        return std::move(result_);
    }

    std::optional<Failure> Refusal() && { return std::move(refusal_); }

  private:
    std::string* CreditOfKey(const std::string& key) {
        Credits& credits = result_.puzzle.credits;
        return key == "by"          ? &credits.author
               : key == "copyright" ? &credits.copyright
               : key == "license"   ? &credits.license
                                    : nullptr;
    }

    // Keeps why the puzzle is refused; false, for the caller to return.
    bool Refuse(int line, std::string reason) {
        refusal_.emplace(result_.puzzle.source, line, std::move(reason));
        return false;
    }

    [[nodiscard]] bool SetSize(const std::string& axis, std::string_view value, int line) {
        int16_t& side = axis == "width" ? result_.puzzle.width : result_.puzzle.height;
        if (side != 0) {
            return Refuse(line, axis + ": given a second time; a puzzle has one " + axis);
        }
        std::optional<int> size = ReadDigits(value);
        if (!size || *size < 1 || *size > kLargestSide) {
            return Refuse(line, axis + ": " + Quoted(value) + " is not a size from 1 to 32767");
        }
        side = static_cast<int16_t>(*size);
        return true;
    }

    // `width 10,height 10`, as some collections write it.
    [[nodiscard]] bool SetSizesOfOneLine(std::string_view line, int number) {
        for (size_t start = 0; start <= line.size();) {
            size_t comma = std::min(line.find(',', start), line.size());
            std::string_view part = TrimBlanks(line.substr(start, comma - start));
            size_t space = std::min(part.find_first_of(" \t"), part.size());
            std::string key = AsciiLowerCase(part.substr(0, space));
            if (key != "width" && key != "height") {
                return Refuse(number, Quoted(part) +
                                          " is no width or height, the sizes a line may give "
                                          "with commas between");
            }
            if (!SetSize(key, TrimBlanks(part.substr(space)), number)) return false;
            start = comma + 1;
        }
        result_.warnings.push_back(
            {number,
             "the width and the height are given on one line; give each a line of its own"});
        return true;
    }

    // The colour number of a clue's colour character or name; "" stands for a clue without one.
    // 0 when it would be one colour too many.
    uint8_t ColourOf(std::string_view key, int line) {
        auto known = std::ranges::find(keys_, key);
        if (known != keys_.end()) return static_cast<uint8_t>(known - keys_.begin() + 1);
        if (keys_.size() == kMaxColours) {
            Refuse(line, "a tenth colour is used here; a puzzle file holds at most 9");
            return 0;
        }
        keys_.emplace_back(key);
        Colour colour;
        colour.code = CodeForName(key);
        colour.rgb = StandInRgb(keys_.size() - 1);
        colour.sourceLine = line;
        result_.puzzle.colours.push_back(colour);
        return static_cast<uint8_t>(keys_.size());
    }

    // `color r #FF0000`, or as one popular game writes them, `color red FF0000 #`: a name, the
    // RGB, and the character its pictures show, after which its runs are named (`red 4`).
    [[nodiscard]] bool DefineColour(std::string_view value, int line) {
        std::vector<std::string_view> words = ClueWords(value);
        bool character = words.size() == 2 && words[0].size() == 1 && words[1].starts_with('#');
        bool named = !character && (words.size() == 2 || words.size() == 3) &&
                     !IsAsciiDigit(words[0].front());
        std::optional<std::array<int16_t, 3>> rgb = character ? ReadHexRgb(words[1])
                                                    : named   ? RgbWord(words[1])
                                                              : std::nullopt;
        if (!rgb) {
            return Refuse(line, "color: " + Quoted(value) +
                                    " is not a colour character and a colour such as #FF0000");
        }
        if (named) namedColours_ = true;
        uint8_t number = ColourOf(words[0], line);
        if (number == 0) return false;
        result_.puzzle.colours[number - 1u].rgb = *rgb;
        if (named && words.size() == 3 && words[2].size() == 1) {
            shownCharacters_.emplace_back(words[2].front(), number);
        }
        return true;
    }

    [[nodiscard]] bool ReadClues(std::string_view line, const std::string& section, int number,
                                 HintLine& hints) {
        hints.sourceLine = number;
        return namedColours_ ? ReadNamedRuns(line, section, hints)
                             : ReadMarkedRuns(line, section, hints);
    }

    // The length at the start of `item`, refused beyond a run's limit.
    [[nodiscard]] std::optional<int> LengthOf(std::string_view item, size_t digits,
                                              const std::string& section, int line) {
        std::optional<int> length = ReadDigits(item.substr(0, digits));
        if (!length) {
            Refuse(line, section + ": " + Quoted(item) + " is not a number");
        } else if (*length > kLongestRun) {
            Refuse(line, section + ": " + WhyNotRunLength(item.substr(0, digits)));
            length.reset();
        }
        return length;
    }

    [[nodiscard]] bool AddRun(HintLine& hints, std::string_view colour, int length) {
        if (length == 0) return true;
        uint8_t number = ColourOf(colour, hints.sourceLine);
        if (number == 0) return false;
        hints.runs.push_back({number, static_cast<uint8_t>(length)});
        return true;
    }

    // Lengths each with its colour character after it (`3r,1g`), commas or blanks between.
    [[nodiscard]] bool ReadMarkedRuns(std::string_view line, const std::string& section,
                                      HintLine& hints) {
        for (std::string_view item : ClueWords(line)) {
            size_t digits = std::min(item.find_first_not_of("0123456789"), item.size());
            std::string_view colour = item.substr(digits);
            if (colour.size() > 1) {
                return Refuse(hints.sourceLine, section + ": " + Quoted(item) + " is not a number");
            }
            std::optional<int> length = LengthOf(item, digits, section, hints.sourceLine);
            if (!length || !AddRun(hints, colour, *length)) return false;
        }
        return true;
    }

    // Where colours have names, each name holds for the lengths after it until the next, and a
    // line starts in black: `red 1 yellow 2 1`, or as Nonny writes it, `red: 1, yellow: 2, 1`.
    [[nodiscard]] bool ReadNamedRuns(std::string_view line, const std::string& section,
                                     HintLine& hints) {
        int number = hints.sourceLine;
        std::string_view name;
        bool lengthGiven = true;
        auto refuseNoLength = [&] {
            return Refuse(number, section + ": " + Quoted(name) + " has no length after it");
        };
        for (std::string_view item : NamedRunWords(line)) {
            if (!IsAsciiDigit(item.front())) {
                if (!lengthGiven) return refuseNoLength();
                name = item.ends_with(':') ? item.substr(0, item.size() - 1) : item;
                if (std::ranges::find(keys_, name) == keys_.end()) {
                    return Refuse(
                        number, section + ": " + Quoted(name) + " is no colour a color line names");
                }
                lengthGiven = false;
                continue;
            }
            std::optional<int> length = LengthOf(item, item.size(), section, number);
            if (!length) return false;
            lengthGiven = true;
            if (name.empty() && *length > 0 && std::ranges::find(keys_, "black") == keys_.end()) {
                return Refuse(number, section + ": " + Quoted(item) +
                                          " has no colour name before it, and no color line "
                                          "names 'black', the colour a line starts in");
            }
            if (!AddRun(hints, name.empty() ? "black" : name, *length)) return false;
        }
        return lengthGiven || refuseNoLength();
    }

    [[nodiscard]] bool ReadSection(const std::string& section, LineReader& reader) {
        Puzzle& puzzle = result_.puzzle;
        bool rows = section == "rows";
        int count = rows ? puzzle.height : puzzle.width;
        if (count == 0) {
            return Refuse(reader.LineNumber(), section + ": the " + (rows ? "height" : "width") +
                                                   " must be given before it");
        }
        std::vector<HintLine>& lines = rows ? puzzle.rows : puzzle.columns;
        lines.clear();
        for (int k = 0; k < count; ++k) {
            if (reader.AtEnd()) {
                return Refuse(reader.LineNumber(), section + ": the file ends after " +
                                                       std::to_string(k) + " of " +
                                                       std::to_string(count) + " lines");
            }
            std::string_view line = TrimBlanks(reader.ReadLine());
            if (!ReadClues(line, section, reader.LineNumber(), lines.emplace_back())) return false;
        }
        return true;
    }

    // Clues without a colour character are in the one colour of a black-and-white puzzle.
    void AddDefaultColourIfUsed() {
        if (result_.puzzle.colours.empty()) ColourOf("", 0);
        auto plain = std::ranges::find(keys_, "");
        if (plain == keys_.end()) return;
        Colour& colour = result_.puzzle.colours[static_cast<size_t>(plain - keys_.begin())];
        colour.code = "B";
        colour.rgb = {0, 0, 0};
    }

    void CheckGoal() {
        std::vector<uint8_t> picture;
        // In black and white any mark but 0 is a filled square; in colour, its colour character.
        bool plain = keys_ == std::vector<std::string>{""};
        for (char c : goal_) {
            if (c == ' ' || c == '\t') continue;
            bool empty = c == '0' || c == '.';
            picture.push_back(empty ? 0 : plain || c == '1' ? 1 : FindColour(c));
        }
        if (auto mismatch = GoalMismatch(result_.puzzle, picture, "the goal")) {
            result_.warnings.push_back({goalLine_, *mismatch});
        } else {
            result_.goal = std::move(picture);
        }
    }

    // 255 for a character of no colour.
    uint8_t FindColour(char character) const {
        for (auto [shown, number] : shownCharacters_) {
            if (shown == character) return number;
        }
        auto known = std::ranges::find(keys_, std::string(1, character));
        return known == keys_.end() ? 255 : static_cast<uint8_t>(known - keys_.begin() + 1);
    }

    ImportedPuzzle result_;
    std::vector<std::string> keys_;  // colour number c is keys_[c - 1]: its character or name
    bool namedColours_ = false;
    std::vector<std::pair<char, uint8_t>> shownCharacters_;  // of named colours, in a goal
    std::string goal_;
    int goalLine_ = 0;
    bool touched_ = false;
    std::optional<Failure> refusal_;
};

}  // namespace

NonFileRead TryReadNonFile(const TextSource& source) {
    NonFileRead read;
    LineReader reader(source, ByteOrderMark::Skipped);
    NonPuzzle current(source.name());
    auto finish = [&] {
        std::optional<ImportedPuzzle> puzzle = current.Finish(reader.LineNumber());
        if (puzzle) read.puzzles.push_back(std::move(*puzzle));
        return puzzle.has_value();
    };
    auto refused = [&] {
        read.refusal = std::move(current).Refusal();
        read.puzzles.clear();
        return read;
    };
    while (!reader.AtEnd()) {
        std::string_view line = TrimBlanks(reader.ReadLine());
        if (IsPuzzleBreak(line)) {
            if (!current.Empty() && !finish()) return refused();
            current = NonPuzzle(source.name());
        } else if (!line.empty() && !current.ReadLine(line, reader)) {
            return refused();
        }
    }
    if ((!current.Empty() || read.puzzles.empty()) && !finish()) return refused();
    return read;
}

std::vector<ImportedPuzzle> ReadNonFile(const TextSource& source) {
    NonFileRead read = TryReadNonFile(source);
    if (read.refusal) throw std::move(*read.refusal);
    return std::move(read.puzzles);
}

}  // namespace hintloom
