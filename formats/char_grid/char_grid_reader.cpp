/*
 * Turns a text picture into one puzzle with its clues and goal. Each line is tried as a legend
 * line, then as a title or number, and what is neither becomes a row of colour numbers. A
 * character takes its colour number where it is first met, in the legend or in the picture, so the
 * legend may stand before or after the rows. After the last line, blank rows at the end are
 * dropped, the rows are padded to one width and the clues are taken from them.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/char_grid/char_grid.h"
#include "formats/common/colours.h"
#include "formats/common/picture_clues.h"

namespace hintloom {

namespace {

bool IsEmptySquare(char c) { return c == '.' || c == ' '; }

struct LegendLine {
    char character;
    std::array<int16_t, 3> rgb;
    std::string name;
};

// `r = #E63946 red`; nothing for a line of the picture.
std::optional<LegendLine> ReadLegendLine(std::string_view line) {
    // The minimum keeps substr from throwing on an empty line. For `r = #E63946 red` this leaves
    // `= #E63946 red`, so blanks before the '=' do not matter.
    std::string_view rest = TrimBlanks(line.substr(std::min<size_t>(1, line.size())));
    if (line.empty() || IsEmptySquare(line[0]) || !rest.starts_with('=')) return std::nullopt;
    rest = TrimBlanks(rest.substr(1));
    // Without a name there is no blank to find; the size then stands in for npos, so the RGB is
    // the whole rest and the name comes out empty.
    size_t blank = std::min(rest.find_first_of(" \t"), rest.size());
    std::optional<std::array<int16_t, 3>> rgb = ReadHexRgb(rest.substr(0, blank));
    if (!rgb) return std::nullopt;
    return LegendLine{line[0], *rgb, std::string(TrimBlanks(rest.substr(blank)))};
}

// Made for one Read, which moves the result out. rows_, rowLines_ and blank_ grow and shrink
// together, one entry a row.
class CharGridReader {
  public:
    explicit CharGridReader(const TextSource& source) : reader_(source) {
        result_.puzzle.source = source.name();
    }

    ImportedPuzzle Read() {
        while (!reader_.AtEnd()) {
            std::string_view line = reader_.ReadLine();
            // Legend and text lines have to be recognized before AddRow sees them, since it
            // refuses a line at its '='.
            if (std::optional<LegendLine> legend = ReadLegendLine(line)) {
                Define(*legend);
            } else if (!ReadText(line)) {
                AddRow(line);
            }
        }
        // A blank line inside the picture is a row, and whether it is inside shows only when a
        // later row follows, so those at the end are taken off here.
        while (!blank_.empty() && blank_.back()) {
            rows_.pop_back();
            rowLines_.pop_back();
            blank_.pop_back();
        }
        if (rows_.empty()) Refuse(reader_.LineNumber(), "the file holds no picture");
        BuildClues();
        return std::move(result_);
    }

  private:
    [[noreturn]] void Refuse(int line, const std::string& reason) const {
        throw Failure(result_.puzzle.source, line, reason);
    }

    void Define(const LegendLine& legend) {
        int line = reader_.LineNumber();
        if (std::ranges::find(defined_, legend.character) != defined_.end()) {
            Refuse(line, "the legend gives " + Quoted(std::string(1, legend.character)) +
                             " a second time");
        }
        defined_.push_back(legend.character);
        Colour& colour = result_.puzzle.colours[ColourOf(legend.character, line) - 1u];
        colour.rgb = legend.rgb;
        if (!legend.name.empty()) colour.code = CodeForName(legend.name);
    }

    // Gives the colour's number, adding a character not met before. Numbers start at 1, since 0 is
    // an empty square, so a colour's place in the table is its number less 1.
    uint8_t ColourOf(char character, int line) {
        auto known = std::ranges::find(characters_, character);
        if (known != characters_.end()) {
            return static_cast<uint8_t>(known - characters_.begin() + 1);
        }
        if (characters_.size() == kMaxColours) {
            Refuse(line, "a tenth colour, " + Quoted(std::string(1, character)) +
                             "; a puzzle file holds at most 9");
        }
        characters_.push_back(character);
        Colour colour;
        colour.code = IsAsciiLetter(character) ? CodeForName(std::string(1, character)) : "";
        colour.rgb = StandInRgb(characters_.size() - 1);
        colour.sourceLine = line;
        result_.puzzle.colours.push_back(colour);
        return static_cast<uint8_t>(characters_.size());
    }

    // `title = Heart` or `number = 7`, which no row can be, since no square is '='.
    bool ReadText(std::string_view line) {
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        std::string key = AsciiLowerCase(TrimBlanks(line.substr(0, equals)));
        std::string* text = key == "title"    ? &result_.puzzle.title
                            : key == "number" ? &result_.puzzle.number
                                              : nullptr;
        if (text == nullptr) return false;
        *text = TrimBlanks(line.substr(equals + 1));
        (key == "title" ? result_.puzzle.sourceLines.title : result_.puzzle.sourceLines.number) =
            reader_.LineNumber();
        return true;
    }

    void AddRow(std::string_view line) {
        int number = reader_.LineNumber();
        bool blank = TrimBlanks(line).empty();
        if (rows_.empty() && blank) return;
        // Editors drop spaces at the end of a line, so they make no column; a '.' does.
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        // The rows are counted before this one is added, so row 32768 is the first refused.
        if (rows_.size() == static_cast<size_t>(kLargestSide) ||
            line.size() > static_cast<size_t>(kLargestSide)) {
            Refuse(number,
                   "the picture is larger than 32767 squares a side, which a puzzle file "
                   "cannot hold");
        }
        std::vector<uint8_t> row;
        for (char c : line) {
            if (IsEmptySquare(c)) {
                row.push_back(0);
            } else if (static_cast<unsigned char>(c) <= ' ' ||
                       static_cast<unsigned char>(c) >= 0x7F || c == '=') {
                Refuse(number, "the character " + Quoted(std::string(1, c)) +
                                   " cannot mark a colour; only printable ASCII but '=' can");
            } else {
                row.push_back(ColourOf(c, number));
            }
        }
        rows_.push_back(std::move(row));
        rowLines_.push_back(number);
        blank_.push_back(blank);
    }

    void BuildClues() {
        Puzzle& puzzle = result_.puzzle;
        size_t width =
            std::max<size_t>(1, std::ranges::max(rows_, {}, &std::vector<uint8_t>::size).size());
        size_t height = rows_.size();
        // The zeros fill blank lines, which are stored without squares, and the ends of short
        // rows. Rows `rr` and `r` give width 2, height 2 and the picture 1 1 1 0.
        std::vector<uint8_t> picture(width * height, 0);
        for (size_t r = 0; r < height; ++r)
            std::ranges::copy(rows_[r], picture.begin() + static_cast<std::ptrdiff_t>(r * width));
        puzzle.width = static_cast<int16_t>(width);
        puzzle.height = static_cast<int16_t>(height);
        // A picture of '.' alone has used no character, yet its empty lines get runs of colour 1,
        // so that colour has to exist.
        if (puzzle.colours.empty()) ColourOf('#', 0);
        SetCluesOfPicture(puzzle, picture, rowLines_);
        result_.goal = std::move(picture);
    }

    LineReader reader_;
    ImportedPuzzle result_;
    std::vector<char> characters_;  // colour number c is marked characters_[c - 1]
    std::vector<char> defined_;     // the characters the legend gave
    std::vector<std::vector<uint8_t>> rows_;
    std::vector<int> rowLines_;
    std::vector<bool> blank_;  // a row of blanks alone, no '.', which is no row at the end
};

}  // namespace

std::vector<ImportedPuzzle> ReadCharGridFile(const TextSource& source) {
    return {CharGridReader(source).Read()};
}

}  // namespace hintloom
