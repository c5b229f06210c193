// A failure says what the author most likely meant where that is plain, and carries the warnings
// found before its line, which often say why it failed.
#include <gtest/gtest.h>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;
using testing::ReadFailure;

// Colours R and Y; `colour` is one more colour line, `column` the one column.
std::string WithColours(const std::string& colour, const std::string& column = "R1") {
    return "WIDTH 1\nHEIGHT 1\nCOLOUR R,255,0,0\nCOLOUR Y,252,191,73\n" + colour + "COLUMNS\n" +
           column + "\nROWS\n1\n";
}

// Where the mend is plain the message ends with it; where it is not, or no code was meant, the
// message says only what is wrong.
TEST(FailureMessages, EndWithTheMendWhereItIsPlain) {
    const std::pair<std::string, std::string> cases[] = {
        {WithColours("", "8R"),
         "t.txt:6: column 1: the run '8R' starts with no defined colour code, and '8R' is not a "
         "number; write R8"},
        {WithColours("", "8 y"),
         "t.txt:6: column 1: the run '8 y' starts with no defined colour code, and '8 y' is not a "
         "number; write Y8"},
        {WithColours("", "2, 1 2"),
         "t.txt:6: column 1: the run '1 2' starts with no defined colour code, and '1 2' is not a "
         "number; a comma is missing between 1 and 2"},
        {WithColours("", "R1 Y2"),
         "t.txt:6: column 1: the run 'R1 Y2' is colour 'R' followed by '1 Y2', which is not a "
         "number; a comma is missing between 1 and Y2"},
        {WithColours("COLOUR G 0xFCBF49\n"),
         "t.txt:5: colour 'G 0XFCBF49': the red component needs a number: nothing stands where a "
         "number belongs; put a comma after the code: 'G, 0xFCBF49'"},
        {WithColours("COLOUR G 0, 255, 0\n"),
         "t.txt:5: colour 'G 0': the blue component needs a number: nothing stands where a number "
         "belongs; put a comma after the code: 'G, 0, 255, 0'"},
        {WithColours("COLOUR G #FCBF49\n"),
         "t.txt:5: colour 'G #FCBF49': the red component needs a number: nothing stands where a "
         "number belongs; put a comma after the code: 'G, 0xFCBF49'"},
        // A colon or an equals sign meant as the comma.
        {WithColours("COLOUR G: 0, 255, 0\n"),
         "t.txt:5: colour 'G: 0': the blue component needs a number: nothing stands where a "
         "number belongs; put a comma after the code: 'G, 0, 255, 0'"},
        {WithColours("COLOUR G = #FCBF49\n"),
         "t.txt:5: colour 'G = #FCBF49': the red component needs a number: nothing stands where a "
         "number belongs; put a comma after the code: 'G, 0xFCBF49'"},
        {WithColours("COLOUR G, 0 255 0\n"),
         "t.txt:5: colour 'G': the red component needs a number: '0 255 0' is not a number; a "
         "comma is missing between 0 and 255"},
        {WithColours("COLOUR G, 0, 255 0\n"),
         "t.txt:5: colour 'G': the green component needs a number: '255 0' is not a number; a "
         "comma is missing between 255 and 0"},
        {WithColours("COLOUR G, #FCBF49\n"),
         "t.txt:5: colour 'G': the red component needs a number: '#FCBF49' is not a number; write "
         "0xFCBF49"},
        {WithColours("", "G1"),
         "t.txt:6: column 1: the run 'G1' starts with no defined colour code, and 'G1' is not a "
         "number; the codes defined are R and Y"},
        {WithColours("COLOUR B,0,0,0\n", "G1"),
         "t.txt:7: column 1: the run 'G1' starts with no defined colour code, and 'G1' is not a "
         "number; the codes defined are R, Y and B"},
        {"WIDTH 1\nHEIGHT 1\nCOLOUR R,255,0,0\nCOLUMNS\nG1\nROWS\nR1\n",
         "t.txt:5: column 1: the run 'G1' starts with no defined colour code, and 'G1' is not a "
         "number; the only code defined is R"},
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\ngr1\nROWS\n1\n",
         "t.txt:4: column 1: the run 'gr1' starts with no defined colour code, and 'gr1' is not a "
         "number; no colour is defined: write 1, or define GR with a COLOUR line"},
        // Marks that look like spaces or a comment, but are part of the run.
        {WithColours("", "R1,\tR2"),
         "t.txt:6: column 1: the run '\tR2' starts with no defined colour code, and '\tR2' is not "
         "a number; a tab is no space here: write a space in its place"},
        {WithColours("", "R2\t"),
         "t.txt:6: column 1: the run 'R2\t' is colour 'R' followed by '2\t', which is not a "
         "number; a tab is no space here: write a space in its place"},
        {WithColours("", "R2\xC2\xA0"),
         "t.txt:6: column 1: the run 'R2\xC2\xA0' is colour 'R' followed by '2\xC2\xA0', which "
         "is not a number; a no-break space is no space here: write a space in its place"},
        {WithColours("", "R2 ; the stem"),
         "t.txt:6: column 1: the run 'R2 ; the stem' is colour 'R' followed by '2 ; the stem', "
         "which is not a number; a comment stands on a line of its own, ';' first"},
        // Nothing is plain here.
        {WithColours("", "1R2"),
         "t.txt:6: column 1: the run '1R2' starts with no defined colour code, and '1R2' is not a "
         "number"},
        {WithColours("", "8G"),
         "t.txt:6: column 1: the run '8G' starts with no defined colour code, and '8G' is not a "
         "number"},
        {WithColours("", "1 x"),
         "t.txt:6: column 1: the run '1 x' starts with no defined colour code, and '1 x' is not a "
         "number"},
        {WithColours("COLOUR G; 0; 255; 0\n"),
         "t.txt:5: colour 'G; 0; 255; 0': the red component needs a number: nothing stands where "
         "a number belongs"},
        {WithColours("COLOUR G, #FFF\n"),
         "t.txt:5: colour 'G': the red component needs a number: '#FFF' is not a number"},
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\nx\nROWS\n1\n",
         "t.txt:4: column 1: the run 'x' starts with no defined colour code, and 'x' is not a "
         "number"},
    };
    for (const auto& [description, failure] : cases) {
        EXPECT_EQ(ReadFailure(description), failure) << description;
    }
}

std::vector<Warning> EarlierWarnings(const std::string& description) {
    try {
        Read(description);
    } catch (const DescriptionFailure& failure) {
        return failure.earlierWarnings();
    }
    ADD_FAILURE() << "read without a failure: " << description;
    return {};
}

TEST(FailureMessages, CarryTheWarningsFoundBeforeTheFailingLine) {
    const std::string typo =
        "WIDTH 1\nHEIGHT 1\nCOLOUR R,255,0,0\nCOLUOR G,0,255,0\nWIDHT 1\nCOLUMNS\nG1\nROWS\n1\n"
        "HIEGHT 1\n";
    EXPECT_EQ(EarlierWarnings(typo),
              (std::vector<Warning>{{4, "'COLUOR' is not a keyword (did you mean COLOUR?)"},
                                    {5, "'WIDHT' is not a keyword (did you mean WIDTH?)"}}));
    // The rows are read after the columns, so their warnings come with a failure among the rows.
    EXPECT_EQ(EarlierWarnings("WIDTH 1.5\nHEIGHT 1\nCOLUMNS\n1.5\n1\nROWS\nx\n"),
              (std::vector<Warning>{{1, "WIDTH 1.5 is rounded to 2; write a whole number"},
                                    {4,
                                     "column 1: the run '1.5' is rounded to 2; write a whole "
                                     "number"}}));
    // A failure of the file as a whole has no lines before it.
    EXPECT_EQ(EarlierWarnings("WIDHT 1\nHEIGHT 1.5\n"), std::vector<Warning>{});
}

// A large description reads its rows beside its columns; a failure among the columns must still
// carry what reading them in turn finds.
TEST(FailureMessages, CarryTheSameWarningsWhateverTheSize) {
    const std::string comment = "; " + std::string(1000, 'x') + "\n";
    std::string padding;
    for (int line = 0; line < 6000; ++line) padding += comment;
    auto description = [](const std::string& pad) {
        return "WIDTH 1\nHEIGHT 1\nROWS\n1.5\n" + pad + "COLUMNS\nx\n";
    };
    EXPECT_EQ(EarlierWarnings(description(padding)), EarlierWarnings(description("")));
    EXPECT_EQ(EarlierWarnings(description("")), std::vector<Warning>{});
}

}  // namespace
}  // namespace hintloom
