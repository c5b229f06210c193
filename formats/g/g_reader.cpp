#include "formats/g/g_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/common/clues.h"
#include "formats/common/colours.h"
#include "formats/common/credits.h"
#include "formats/common/g_lines.h"
#include "formats/common/puzzle_file_limits.h"
#include "formats/g/x11_colours.h"

namespace hintloom {

namespace {

constexpr std::string_view kBlanks = " \t";

class GReader {
  public:
    explicit GReader(const TextSource& source) : reader_(source, ByteOrderMark::Skipped) {
        result_.puzzle.source = source.name();
    }

    ImportedPuzzle Read() {
        if (ReadComments() == GLineKind::ColourTable) {
            ReadColourTable();
        } else {
            AddBlack();
        }
        Puzzle& puzzle = result_.puzzle;
        puzzle.sourceLines.height = reader_.LineNumber();
        ReadSection(puzzle.rows, "rows", "begins the columns");
        puzzle.sourceLines.width = reader_.LineNumber();
        ReadSection(puzzle.columns, "columns", nullptr);
        puzzle.height = static_cast<int16_t>(puzzle.rows.size());
        puzzle.width = static_cast<int16_t>(puzzle.columns.size());
        if (puzzle.colours.empty()) AddBlack();
        if (IsBlackAndWhiteTable()) puzzle.colours.front().code = "B";
        TakeCreditNotes(puzzle);
        RequirePuzzleFileLimits(puzzle);
        return std::move(result_);
    }

  private:
    [[noreturn]] void Refuse(int line, const std::string& reason) const {
        throw Failure(result_.puzzle.source, line, reason);
    }

    // The comment lines before the first mark; returns the kind of the mark.
    GLineKind ReadComments() {
        while (!reader_.AtEnd()) {
            std::string_view line = reader_.ReadLine();
            GLineKind kind = KindOf(line);
            if (kind == GLineKind::Triddler) {
                Refuse(reader_.LineNumber(),
                       "this declares a triddler, a grid of triangles, which a puzzle file cannot "
                       "hold");
            }
            if (kind != GLineKind::Text) return kind;
            if (reader_.LineNumber() == 1) {
                result_.puzzle.title = line;
                result_.puzzle.sourceLines.title = 1;
            } else {
                result_.puzzle.notes.emplace_back(line);
            }
        }
        Refuse(reader_.LineNumber(), "the file has no line starting with ':' to begin the rows");
    }

    void ReadColourTable() {
        tableGiven_ = true;
        int begun = reader_.LineNumber();
        while (!reader_.AtEnd()) {
            std::string_view line = reader_.ReadLine();
            if (KindOf(line) == GLineKind::SectionMark) return;
            if (!TrimBlanks(line).empty()) DeclareColour(TrimBlanks(line), reader_.LineNumber());
        }
        Refuse(reader_.LineNumber(), "the colour table begun on line " + std::to_string(begun) +
                                         " has no line starting with ':' after it to begin the "
                                         "rows");
    }

    // `m:%  blue  comment`: the character of the clues, a colon, the character the solver
    // prints (a space too), blanks, the colour's word, and anything after it.
    void DeclareColour(std::string_view text, int line) {
        std::string_view word =
            text.size() > 3 && text[1] == ':' ? TrimBlanks(text.substr(3)) : std::string_view{};
        word = word.substr(0, word.find_first_of(kBlanks));
        if (word.empty()) {
            Refuse(line, "colour table: " + Quoted(text) +
                             " is not a colour such as 'r:r  #FF0000  red'");
        }
        char character = text.front();
        if (character == '0') return;  // the background, which a puzzle file has no place for
        if ((IsAsciiDigit(character) && character != '1') || character == ',') {
            Refuse(line, "colour table: " + Quoted(std::string(1, character)) +
                             " cannot mark a colour; no digit but 0 and 1 can, nor a comma");
        }
        if (word.find_first_of("/\\") != std::string_view::npos) {
            Refuse(line, "colour table: " + Quoted(word) +
                             " is a triangle of two colours, which a puzzle file cannot hold");
        }
        if (std::ranges::find(characters_, character) != characters_.end()) {
            Refuse(line, "colour table: the colour character " + Quoted(std::string(1, character)) +
                             " is declared a second time");
        }
        if (characters_.size() == kMaxColours) {
            Refuse(line, "colour table: a tenth colour; a puzzle file holds at most 9");
        }
        AddColour(character, word, line);
    }

    void AddColour(char character, std::string_view word, int line) {
        Colour colour;
        std::optional<std::array<int16_t, 3>> named = X11Colour(word);
        std::optional<std::array<int16_t, 3>> rgb = named ? named : ReadHexRgb(word);
        if (!rgb) {
            result_.warnings.push_back(
                {line, "colour " + Quoted(std::string(1, character)) + ": " + Quoted(word) +
                           " is neither #RRGGBB nor an X11 colour name, so it gets a colour of "
                           "its own; write it as #RRGGBB"});
        }
        colour.rgb = rgb ? *rgb : StandInRgb(characters_.size());
        // The default colour has no character of its own in the clues; its name serves, if any.
        colour.code = character != '1' ? CodeForName(std::string(1, character))
                      : named          ? CodeForName(word)
                                       : "1";
        colour.sourceLine = line;
        result_.puzzle.colours.push_back(colour);
        characters_.push_back(character);
    }

    // A table of white and black alone gives a black-and-white puzzle, as one without a table.
    bool IsBlackAndWhiteTable() const {
        const std::array<int16_t, 3> black{0, 0, 0};
        return tableGiven_ && characters_ == std::vector<char>{'1'} &&
               result_.puzzle.colours.front().rgb == black;
    }

    // A black-and-white puzzle's one colour, and that of a puzzle whose table declares none.
    void AddBlack() {
        result_.puzzle.colours.push_back({.code = "B", .rgb = {0, 0, 0}});
        characters_.push_back('1');
    }

    // The lines up to the mark that ends them: the columns, whose `nextMark` is none, to the end of
    // the file too, as other readers take them.
    void ReadSection(std::vector<HintLine>& lines, const std::string& section,
                     const char* nextMark) {
        bool marked = false;
        while (!reader_.AtEnd()) {
            std::string_view line = reader_.ReadLine();
            marked = KindOf(line) == GLineKind::SectionMark;
            if (marked) break;
            if (lines.size() == static_cast<size_t>(kLargestSide)) {
                Refuse(reader_.LineNumber(),
                       section + ": more than 32767 lines; a puzzle file holds at most 32767");
            }
            lines.push_back(ReadClues(line, section, reader_.LineNumber()));
        }
        if (!marked && nextMark != nullptr) {
            Refuse(reader_.LineNumber(),
                   section + ": the file ends before the line starting with ':' that " + nextMark);
        }
        if (lines.empty()) {
            Refuse(reader_.LineNumber(),
                   section + ": none given; a puzzle has 1 to 32767 " + section);
        }
    }

    HintLine ReadClues(std::string_view line, const std::string& section, int number) {
        HintLine hints;
        hints.sourceLine = number;
        for (std::string_view word : ClueWords(line)) {
            size_t digits = std::min(word.find_first_not_of("0123456789"), word.size());
            if (digits == 0) Refuse(number, section + ": " + Quoted(word) + " is not a number");
            if (word.size() - digits > 1) {
                Refuse(number, section + ": " + Quoted(word) +
                                   " has more than one colour character after its length");
            }
            uint8_t colour = ColourOfRun(word, word.substr(digits), section, number);
            int length = LengthOf(word.substr(0, digits), section, number);
            if (length > 0) hints.runs.push_back({colour, static_cast<uint8_t>(length)});
        }
        if (hints.runs.empty()) hints.runs.push_back({1, 0});  // as a description writes it
        return hints;
    }

    int LengthOf(std::string_view digits, const std::string& section, int number) const {
        int length = ReadDigits(digits).value_or(0);
        if (length > kLongestRun) Refuse(number, section + ": " + WhyNotRunLength(digits));
        return length;
    }

    uint8_t ColourOfRun(std::string_view word, std::string_view character,
                        const std::string& section, int number) const {
        char wanted = character.empty() ? '1' : character.front();
        auto known = std::ranges::find(characters_, wanted);
        if (known != characters_.end()) {
            return static_cast<uint8_t>(known - characters_.begin() + 1);
        }
        if (character.empty()) {
            Refuse(number, section + ": " + Quoted(word) +
                               " has no colour character, and the colour table declares no "
                               "default colour 1");
        }
        Refuse(number, section + ": " + Quoted(word) + " has the colour character " +
                           Quoted(character) +
                           (tableGiven_ ? ", which the colour table does not declare"
                                        : ", but the file has no colour table (#d) to declare it"));
    }

    LineReader reader_;
    ImportedPuzzle result_;
    std::vector<char> characters_;  // colour number c is marked characters_[c - 1]; '1' the default
    bool tableGiven_ = false;
};

// `m:%  blue`, or the mark that ends an empty table.
bool IsColourTableLine(std::string_view line) {
    line = TrimBlanks(line);
    return line.starts_with(':') || (line.size() >= 3 && line[1] == ':');
}

bool HoldsControlBytes(std::string_view line) {
    return std::ranges::any_of(
        line, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

}  // namespace

std::vector<ImportedPuzzle> ReadGFile(const TextSource& source) { return {GReader(source).Read()}; }

bool LooksLikeG(std::string_view text) {
    text = WithoutByteOrderMark(text);
    bool colourTableBegun = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Binary bytes, such as a puzzle file's, are no text of either format.
        if (HoldsControlBytes(line)) return false;
        // Comment text may say anything, even a line of another format, so only marks count; a
        // line such as "#dedicated to Jan" is no colour table unless a colour or a mark follows.
        if (colourTableBegun && !TrimBlanks(line).empty()) return IsColourTableLine(line);
        switch (KindOf(line)) {
            case GLineKind::SectionMark:
                return true;
            case GLineKind::Triddler:
                // `#Triddler`, one word, unlike a note that begins "#this".
                if (line.find_first_of(kBlanks) == std::string_view::npos) return true;
                break;
            case GLineKind::ColourTable:
                if (TrimBlanks(line).size() == 2) return true;
                colourTableBegun = true;
                break;
            case GLineKind::Text:
                break;
        }
    }
    return false;
}

}  // namespace hintloom
