/*
 * Reads a character picture in one pass and turns it into a single puzzle with its clues. Each
 * line is tried as a legend line, then as a title or number, and what is left is a row. Rows and
 * legend lines both get colour numbers from ColourOf, in order of first appearance, so a legend
 * may stand before, between or after the rows. Once the last line is read, blank rows at the end
 * are dropped and BuildClues pads the rest to a rectangle. Read moves the result out, so a reader
 * serves for one call.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "base/windows1252.h"
#include "formats/char_grid/char_grid.h"
#include "formats/common/colours.h"
#include "formats/common/picture_clues.h"

namespace hintloom {

namespace {

// Emoji pickers put it after a square to ask for its coloured form; it shows nothing itself.
constexpr char32_t kVariationSelector = 0xFE0F;

constexpr std::string_view kWhiteSquare = "\u2B1C";

// Compares a whole character, not a byte. A tab is not an empty square, so inside a row it reaches
// CannotMark and is refused.
bool IsEmptySquare(std::string_view c) { return c == "." || c == " " || c == kWhiteSquare; }

// The coloured squares of emoji pickers, each with its colour where no legend line gives one.
struct SquareColour {
    std::string_view character;
    std::array<int16_t, 3> rgb;
    const char* name;
};

constexpr SquareColour kSquareColours[] = {
    {"\u2B1B", {0, 0, 0}, "black"},          {"\U0001F7E5", {255, 0, 0}, "red"},
    {"\U0001F7E7", {255, 165, 0}, "orange"}, {"\U0001F7E8", {255, 255, 0}, "yellow"},
    {"\U0001F7E9", {0, 128, 0}, "green"},    {"\U0001F7E6", {0, 0, 255}, "blue"},
    {"\U0001F7EA", {128, 0, 128}, "purple"}, {"\U0001F7EB", {165, 42, 42}, "brown"},
};

// The pointer leads into the constant table above; null means the character is not one of its
// squares.
const SquareColour* SquareColourOf(std::string_view character) {
    auto found = std::ranges::find(kSquareColours, character, &SquareColour::character);
    return found != std::end(kSquareColours) ? &*found : nullptr;
}

// Needs a non-empty character. Besides '=', it rejects the ASCII control characters, space and
// DEL, and the two-byte forms C2 80 to C2 9F, which are the control characters U+0080 to U+009F.
bool CannotMark(std::string_view character) {
    auto first = static_cast<unsigned char>(character.front());
    return character == "=" || (character.size() == 1 && (first <= ' ' || first == 0x7F)) ||
           (character.size() == 2 && first == 0xC2 &&
            static_cast<unsigned char>(character[1]) < 0xA0);
}

// `character` is a view into the line being read, so Define copies it before keeping it; the name
// is already a copy.
struct LegendLine {
    std::string_view character;
    std::array<int16_t, 3> rgb;
    std::string name;
};

class CharGridReader {
  public:
    explicit CharGridReader(const TextSource& source) : reader_(source, ByteOrderMark::Skipped) {
        result_.puzzle.source = source.name();
    }

    ImportedPuzzle Read() {
        while (!reader_.AtEnd()) {
            std::string_view line = reader_.ReadLine();
            std::vector<std::string_view> characters = CharactersOf(line);
            if (std::optional<LegendLine> legend = ReadLegendLine(line, characters)) {
                Define(*legend);
            } else if (!ReadText(line)) {
                // Comes last because a row refuses '=', which the two other kinds of line need.
                AddRow(characters);
            }
        }
        // Blank lines inside the picture stay as empty rows; only those after the last drawn row
        // go. The three lists shrink together to keep their indexes matched.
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

    // The characters of `line`, each its own UTF-8 bytes, the variation selector left out.
    std::vector<std::string_view> CharactersOf(std::string_view line) const {
        std::vector<std::string_view> characters;
        for (size_t at = 0; at < line.size();) {
            Utf8Character character = DecodeUtf8At(line, at);
            // Size 0 means nothing could be decoded here. Going on would leave `at` where it is
            // and the loop would never end.
            if (character.size == 0) {
                Refuse(reader_.LineNumber(),
                       "the byte " + HexByte(line[at]) +
                           " starts no UTF-8 character; a character picture is UTF-8 text");
            }
            if (character.code != kVariationSelector) {
                characters.push_back(line.substr(at, character.size));
            }
            at += character.size;
        }
        return characters;
    }

    static std::string HexByte(char byte) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        // Plain char may be signed, and a negative value would index outside the digits. The byte
        // E9 gives 14 and 9, hence "0xE9".
        auto value = static_cast<unsigned char>(byte);
        return std::string("0x") + kDigits[value >> 4] + kDigits[value & 0xF];
    }

    // `r = #E63946 red`; nothing for a line of the picture. A character, blanks and '=' make a
    // legend line, whose colour must then be one.
    std::optional<LegendLine> ReadLegendLine(std::string_view line,
                                             const std::vector<std::string_view>& characters) {
        // A line that begins with an empty square is always left to the picture, even if '='
        // follows.
        if (characters.empty() || IsEmptySquare(characters[0]) || characters[0] == "=") {
            return std::nullopt;
        }
        // After the first character and any variation selector that follows it.
        size_t after = characters.size() > 1
                           ? static_cast<size_t>(characters[1].data() - line.data())
                           : line.size();
        // For "r = #E63946 red", `after` is 1 and the rest begins at '='. With '=' removed, the
        // first blank is at 7, which parts "#E63946" from "red".
        std::string_view rest = TrimBlanks(line.substr(after));
        if (!rest.starts_with('=')) return std::nullopt;
        rest = TrimBlanks(rest.substr(1));
        // Without a name no blank is found, and the minimum turns npos into the length, so the
        // name below comes out empty instead of substr throwing.
        size_t blank = std::min(rest.find_first_of(" \t"), rest.size());
        std::optional<std::array<int16_t, 3>> rgb = ReadHexRgb(rest.substr(0, blank));
        if (!rgb) {
            Refuse(reader_.LineNumber(), "the legend gives " + Quoted(characters[0]) +
                                             " the colour " + Quoted(rest.substr(0, blank)) +
                                             ", which is no colour such as #E63946");
        }
        return LegendLine{characters[0], *rgb, std::string(TrimBlanks(rest.substr(blank)))};
    }

    void Define(const LegendLine& legend) {
        int line = reader_.LineNumber();
        std::string character(legend.character);
        // Looks in defined_, not characters_: a character already used in a row may still get its
        // first legend line.
        if (std::ranges::find(defined_, character) != defined_.end()) {
            Refuse(line, "the legend gives " + Quoted(character) + " a second time");
        }
        defined_.push_back(character);
        // ColourOf may add a colour and so move the vector's elements; the reference is taken
        // after that call. Numbers start at 1, indexes at 0. A character already seen in a row
        // keeps its number and only its colour and code change.
        Colour& colour = result_.puzzle.colours[ColourOf(character, line) - 1u];
        colour.rgb = legend.rgb;
        if (!legend.name.empty()) colour.code = CodeForName(legend.name);
    }

    // Returns the character's number, adding it on first sight. characters_ and the puzzle's
    // colours grow together here, so number c is at index c - 1 in both.
    uint8_t ColourOf(std::string_view character, int line) {
        auto known = std::ranges::find(characters_, character);
        if (known != characters_.end()) {
            return static_cast<uint8_t>(known - characters_.begin() + 1);
        }
        // Tested before adding: with the limit at 9, the ninth character finds eight and is
        // accepted, the tenth finds nine and is refused.
        if (characters_.size() == kMaxColours) {
            Refuse(line,
                   "a tenth colour, " + Quoted(character) + "; a puzzle file holds at most 9");
        }
        characters_.emplace_back(character);
        Colour colour;
        const SquareColour* square = SquareColourOf(character);
        // A known square takes its code from its name and an ASCII letter from itself; any other
        // character starts with an empty code. A name in the legend replaces it in Define.
        colour.code = square != nullptr ? CodeForName(square->name)
                      : character.size() == 1 && IsAsciiLetter(character[0])
                          ? CodeForName(character)
                          : "";
        colour.rgb = square != nullptr ? square->rgb : StandInRgb(characters_.size() - 1);
        colour.sourceLine = line;
        result_.puzzle.colours.push_back(colour);
        return static_cast<uint8_t>(characters_.size());
    }

    // `title = Heart` or `number = 7`, which no row can be, since no square is '='.
    bool ReadText(std::string_view line) {
        // Splits at the first '=', so "title = a = b" gives the title "a = b". The key's case does
        // not matter, and a later line replaces an earlier one.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        std::string key = AsciiLowerCase(TrimBlanks(line.substr(0, equals)));
        std::string* text = key == "title"    ? &result_.puzzle.title
                            : key == "number" ? &result_.puzzle.number
                                              : nullptr;
        // An unknown key sends the line on to AddRow, which refuses it, at the latest on reaching
        // the '='.
        if (text == nullptr) return false;
        *text = TrimBlanks(line.substr(equals + 1));
        (key == "title" ? result_.puzzle.sourceLines.title : result_.puzzle.sourceLines.number) =
            reader_.LineNumber();
        return true;
    }

    void AddRow(std::vector<std::string_view> characters) {
        int number = reader_.LineNumber();
        // An empty line counts as blank too, since all_of is true for no characters. This is
        // worked out before the trailing spaces are removed.
        bool blank = std::ranges::all_of(characters,
                                         [](std::string_view c) { return c == " " || c == "\t"; });
        if (rows_.empty() && blank) return;
        // Editors drop spaces at the end of a line, so they make no column; a '.' does.
        while (!characters.empty() && characters.back() == " ") characters.pop_back();
        // Checked before the row is stored, so both sides stay within what BuildClues casts to
        // int16_t.
        if (rows_.size() == static_cast<size_t>(kLargestSide) ||
            characters.size() > static_cast<size_t>(kLargestSide)) {
            Refuse(number,
                   "the picture is larger than 32767 squares a side, which a puzzle file "
                   "cannot hold");
        }
        std::vector<uint8_t> row;
        for (std::string_view c : characters) {
            if (IsEmptySquare(c)) {
                row.push_back(0);
            } else if (CannotMark(c)) {
                Refuse(number, "the character " + Quoted(c) +
                                   " cannot mark a colour; only printable characters but '=' can");
            } else {
                row.push_back(ColourOf(c, number));
            }
        }
        // The three lists get one entry each per row, so one index serves them all.
        rows_.push_back(std::move(row));
        rowLines_.push_back(number);
        blank_.push_back(blank);
    }

    void BuildClues() {
        Puzzle& puzzle = result_.puzzle;
        // The maximum needs at least one row, which Read has made sure of. Rows of 3 and 5 squares
        // give a width of 5.
        size_t width =
            std::max<size_t>(1, std::ranges::max(rows_, {}, &std::vector<uint8_t>::size).size());
        size_t height = rows_.size();
        // Filled with 0 beforehand, so the squares past the end of a shorter row are empty once
        // the rows are copied in.
        std::vector<uint8_t> picture(width * height, 0);
        for (size_t r = 0; r < height; ++r)
            std::ranges::copy(rows_[r], picture.begin() + static_cast<std::ptrdiff_t>(r * width));
        puzzle.width = static_cast<int16_t>(width);
        puzzle.height = static_cast<int16_t>(height);
        if (puzzle.colours.empty()) ColourOf("#", 0);
        // Has to come after the size and colours are set, and before the picture is moved into the
        // result.
        SetCluesOfPicture(puzzle, picture, rowLines_);
        result_.goal = std::move(picture);
    }

    LineReader reader_;
    ImportedPuzzle result_;
    std::vector<std::string> characters_;  // colour number c is marked characters_[c - 1]
    std::vector<std::string> defined_;     // the characters the legend gave
    std::vector<std::vector<uint8_t>> rows_;
    // The line each row came from, kept because legend, text and skipped blank lines make row
    // indexes and line numbers differ.
    std::vector<int> rowLines_;
    std::vector<bool> blank_;  // a row of blanks alone, no '.', which is no row at the end
};

}  // namespace

std::vector<ImportedPuzzle> ReadCharGridFile(const TextSource& source) {
    return {CharGridReader(source).Read()};
}

}  // namespace hintloom
