// Each slip the reader forgives gives one warning at its line; a clean description gives none.
#include <gtest/gtest.h>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;

struct WarningCase {
    const char* name;
    std::string description;
    Warning expected;
};

// The small puzzle, with `header` after its size lines and `columns` as its two column lines.
std::string Small(const std::string& header, const std::string& columns = "1\n1\n") {
    return "WIDTH 2\nHEIGHT 1\n" + header + "COLUMNS\n" + columns + "ROWS\n1,1\n";
}

// A token of most of a megabyte, and the 40 bytes of it that a message quotes.
const std::string kHuge(900'000, 'Q');
const std::string kCut = std::string(40, 'Q') + "...";

const WarningCase kCases[] = {
    {"MissingSection",
     "WIDTH 1\nHEIGHT 1\nROWS\n1\n",
     {0, "there is no COLUMNS section, so every column is written empty; add one"}},
    {"ExtraHintLine",
     Small("", "1\n1\n; more\n2\n"),
     {7,
      "the COLUMNS section begun on line 3 has all its 2 hint lines already, so this line and "
      "any after it are skipped; remove them or raise WIDTH"}},
    {"MisspeltKeyword", Small("WIDHT 2\n"), {3, "'WIDHT' is not a keyword (did you mean WIDTH?)"}},
    {"PluralKeyword", Small("COLORS 2\n"), {3, "'COLORS' is not a keyword (did you mean COLOR?)"}},
    {"SectionWithoutItsS",
     "WIDTH 1\nHEIGHT 1\nCOLUMN\nCOLUMNS\n1\nROWS\n1\n",
     {3, "'COLUMN' is not a keyword (did you mean COLUMNS?)"}},
    {"GluedValue", Small("WIDTH15\n"), {3, "'WIDTH15' is not a keyword (did you mean WIDTH 15?)"}},
    {"ColonBeforeValue",
     Small("Height:4\n"),
     {3, "'Height:4' is not a keyword (did you mean HEIGHT 4?)"}},
    {"TabBeforeValue",
     Small("TITLE\tCat\n"),
     {3,
      "TITLE is parted from its value by a tab, so the line is skipped; put a space after "
      "TITLE"}},
    {"KeywordAlone",
     Small("NUMBER\n"),
     {3, "NUMBER has no value, so the line is skipped; write NUMBER, a space and its value"}},
    {"Utf8ByteOrderMark",
     "\xEF\xBB\xBF; cat\n" + Small(""),
     {1,
      "the file starts with a UTF-8 byte-order mark, which hides the keyword on this line; "
      "save the file without the mark"}},
    {"Utf16ByteOrderMark",
     "\xFF\xFE; cat\n" + Small(""),
     {1,
      "the file starts with a UTF-16 byte-order mark: it is UTF-16 text, which is read as "
      "single bytes; save it as plain text"}},
    {"FractionalSize",
     "WIDTH 1.5\nHEIGHT 1\nCOLUMNS\n1\n1\nROWS\n1,1\n",
     {1, "WIDTH 1.5 is rounded to 2; write a whole number"}},
    {"FractionalColourPart",
     Small("COLOUR R,1.5,0,0\n"),
     {3, "colour 'R': the red component 1.5 is rounded to 2; write a whole number"}},
    {"FractionalRun",
     Small("", "2.5\n1\n"),
     {4, "column 1: the run '2.5' is rounded to 2; write a whole number"}},
    {"EmptyCode",
     Small("COLOUR ,0,0,0\n"),
     {3,
      "colour 1 has an empty code, so it takes every run that no code defined before it "
      "matches; give it a code"}},
    {"CodeDefinedTwice",
     Small("COLOUR R,1,0,0\nCOLOUR R,2,0,0\n", "R1\nR1\n"),
     {4,
      "colour code 'R' was defined on line 3 already, so no run can get this colour; give it "
      "another code"}},
    {"CodeStartingWithAnEarlierOne",
     Small("COLOUR B,0,0,0\nCOLOUR BR,9,9,9\n"),
     {4,
      "colour code 'BR' starts with 'B', defined on line 3, so no run can get it; define BR "
      "first"}},
    {"ColourPartBeyondAByte",
     Small("COLOUR G,0,300,0\n"),
     {3,
      "colour 'G': the green component 300 is outside 0..255, so it carries into the next part "
      "of the colour in the puzzle file"}},
    {"ZeroRunAmongOthers",
     Small("", "1,0,1\n1\n"),
     {4,
      "column 1: a run of length 0 stands among other runs; remove it (an empty line is "
      "written 0 alone)"}},
    {"Utf8Title",
     Small("TITLE Caf\xC3\xA9\n"),
     {3,
      "the title is UTF-8 text, but a puzzle file holds Windows-1252 text, so the game would "
      "show it garbled; convert with --encoding utf-8"}},
    {"HugeMisspeltKeyword",
     Small("WIDTH:" + kHuge + "\n"),
     {3, "'WIDTH:" + std::string(34, 'Q') +
             "...' is not a keyword (did you mean WIDTH, a space and the value?)"}},
    {"HugeCodeDefinedTwice",
     Small("COLOUR " + kHuge + ",1,0,0\nCOLOUR " + kHuge + ",2,0,0\n"),
     {4, "colour code '" + kCut +
             "' was defined on line 3 already, so no run can get this colour; give it another "
             "code"}},
    {"HugeCodeStartingWithAnEarlierOne",
     Small("COLOUR Q,0,0,0\nCOLOUR " + kHuge + ",1,0,0\n"),
     {4, "colour code '" + kCut +
             "' starts with 'Q', defined on line 3, so no run can get it; define it first"}},
    {"HugeFraction",
     Small("", "2." + std::string(900'000, '5') + "\n1\n"),
     {4, "column 1: the run '2." + std::string(38, '5') +
             "...' is rounded to 3; write a whole number"}},
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class WarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningTest, GivesItsOneWarningAtItsLine) {
    EXPECT_EQ(Read(GetParam().description).warnings, std::vector<Warning>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Slips, WarningTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Notes are the author's own, Windows-1252 accents are what the game shows, and a code that a
// later one starts with is in the right order.
TEST(Warnings, NoneForWhatIsMeant) {
    const std::string clean[] = {
        Small("BY Jan\nCOPYRIGHT 2026\nAUTHOR Jan\nWith thanks\nSOURCE a book\n"),
        Small("TITLE Caf\xE9\nNUMBER 12a\n"),
        Small("COLOUR BR,1,1,1\nCOLOUR B,0,0,0\n", "BR1\nB1\n"),
        Small("", "0\n1\n"),
        testing::ReadBytes(HINTLOOM_EXAMPLES "/strawberry.txt"),
        testing::ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"),
        testing::ReadBytes(HINTLOOM_EXAMPLES "/sailboat.non"),
    };
    for (const std::string& description : clean) {
        EXPECT_EQ(Read(description).warnings, std::vector<Warning>{}) << description;
    }
}

// However many slips a file holds, the warnings kept stay bounded, and the rest are counted.
TEST(Warnings, KeepTheFirstThousandAndCountTheRest) {
    std::string description = "WIDTH 1500\nHEIGHT 1\nCOLUMNS\n";
    for (int column = 0; column < 1500; ++column) description += "1,0\n";
    std::vector<Warning> warnings = Read(description + "ROWS\n0\n").warnings;
    ASSERT_EQ(warnings.size(), kMostWarnings + 1);
    EXPECT_EQ(warnings[kMostWarnings - 1].line, 3 + static_cast<int>(kMostWarnings));
    EXPECT_EQ(warnings.back(), (Warning{0, "500 more warnings are not shown"}));
}

// A missing WIDTH is named at the line that looks meant as it.
TEST(Warnings, TheFailureForAMissingSizeNamesTheLineMeantAsIt) {
    EXPECT_EQ(testing::ReadFailure("WIDHT 2\nHEIGHT 1\n"),
              "t.txt:1: there is no WIDTH line; a puzzle needs at least 1 column, and this line is "
              "not one: 'WIDHT' is not a keyword (did you mean WIDTH?)");
    EXPECT_EQ(testing::ReadFailure("WIDTH 2\nHEIGHT\n"),
              "t.txt:2: there is no HEIGHT line; a puzzle needs at least 1 row, and this line is "
              "not one: HEIGHT has no value, so the line is skipped; write HEIGHT, a space and its "
              "value");
}

}  // namespace
}  // namespace hintloom
