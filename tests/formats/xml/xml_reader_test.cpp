/*
 * Checks how ReadXmlFile turns XML text into puzzles, notes and warnings, and how LooksLikeXml
 * tells XML from other input. Most inputs go through ReadXml, which names the source c.xml, so the
 * expected failures begin with that name, a line and usually a column. Many expected values are
 * line numbers counted in the literals, so a line end added to or taken from one of them, or from
 * kCrossClues, shifts the results. Encoded builds the UTF-16 and UTF-32 inputs, which have to give
 * the same titles and places as UTF-8 does.
 */
#include "formats/xml/xml_reader.h"

#include <gtest/gtest.h>

#include "formats/common/colours.h"
#include "formats/xml/wide_text.h"
#include "support/clues_text.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

std::vector<ImportedPuzzle> ReadXml(const std::string& text) {
    return ReadXmlFile(TextSource::FromText("c.xml", text));
}

std::vector<std::string> CodesAndRgb(const Puzzle& puzzle) {
    std::vector<std::string> colours;
    for (const Colour& colour : puzzle.colours) {
        // A colour without a code shows up as a leading space, as in " 18,52,86".
        colours.push_back(colour.code + " " + std::to_string(colour.rgb[0]) + "," +
                          std::to_string(colour.rgb[1]) + "," + std::to_string(colour.rgb[2]));
    }
    return colours;
}

// A cross, 3 by 3, in the default colour, its clues starting on the puzzle's second line.
const std::string kCrossClues =
    "<clues type=\"columns\">\n"
    "<line><count>1</count></line><line><count>3</count></line><line><count>1</count></line>\n"
    "</clues>\n"
    "<clues type=\"rows\">\n"
    "<line><count>1</count></line><line><count>3</count></line><line><count>1</count></line>\n"
    "</clues>\n";

std::string InSet(const std::string& puzzles) {
    return "<?xml version=\"1.0\"?>\n<puzzleset>\n" + puzzles + "</puzzleset>\n";
}

TEST(ReadXmlFile, ReadsTheBlackAndWhiteFormWithItsTextsAsTitleNumberAndNotes) {
    std::vector<ImportedPuzzle> read = ReadXml(
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.1.dtd\">\n"
        "<puzzleset>\n"
        "<puzzle type=\"grid\" defaultcolor=\"black\">\n"
        "<source>webpbn.com</source>\n"
        "<id>#1</id>\n"
        "<title>A  <![CDATA[<Cross>]]></title>\n"
        "<author>Jan</author>\n"
        "<copyright>&#169; 2004</copyright>\n"
        "<description>\n  A cross,\n  drawn small.\n</description>\n"
        "<color name=\"white\" char=\".\">fff</color>\n"
        "<color name=\"black\" char=\"X\">000</color>\n" +
        kCrossClues + "<frame>ignored</frame>\n</puzzle>\n</puzzleset>\n");
    ASSERT_EQ(read.size(), 1u);
    const Puzzle& puzzle = read[0].puzzle;
    // Plain text and CDATA are joined into one title, and the two spaces between them are kept.
    EXPECT_EQ(puzzle.title, "A  <Cross>");
    EXPECT_EQ(puzzle.number, "#1");
    EXPECT_EQ(puzzle.sourceLines,
              (SourceLines{.title = 7, .number = 6, .width = 16, .height = 19}));
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 3);
    // The puzzle names no background, yet white is left out, so black becomes colour 1.
    EXPECT_EQ(puzzle.colours,
              (std::vector<Colour>{{.code = "BLACK", .rgb = {0, 0, 0}, .sourceLine = 15}}));
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 |1:3 |1:1 |/1:1 |1:3 |1:1 |/");
    EXPECT_EQ(puzzle.rows[2].sourceLine, 20);
    // Line ends and indents inside the description shrink to single spaces, which keeps the note
    // on one line. Character reference 169 arrives as the UTF-8 bytes C2 A9.
    EXPECT_EQ(puzzle.notes, (std::vector<std::string>{"source: webpbn.com", "author: Jan",
                                                      "copyright: \xC2\xA9 2004",
                                                      "description: A cross, drawn small."}));
    EXPECT_EQ(read[0].warnings, std::vector<Warning>{});
}

TEST(ReadXmlFile, ReadsColoursInTheOrderDefinedLeavingOutTheBackground) {
    std::vector<ImportedPuzzle> read = ReadXml(
        "<puzzle defaultcolor=\"red\" backgroundcolor=\"yellow\">\n"
        "<color name=\"yellow\" char=\"y\">ff0</color>\n"
        "<color name=\"red\" char=\"r\">#E63946</color>\n"
        "<color name=\"green\" char=\"g\">00ff00</color>\n"
        "<color name=\"un&#10;used\" char=\"u\">123456</color>\n"
        "<clues type=\"columns\"><line><count>1</count></line>"
        "<line><count color=\"blue\">1</count></line><line><count color=\"green\">1</count></line>"
        "</clues>\n"
        "<clues type=\"rows\"><line><count color=\"\">1</count><count color=\"blue\">1</count>"
        "<count color=\"green\">1</count></line></clues>\n"
        "</puzzle>\n");
    ASSERT_EQ(read.size(), 1u);
    const Puzzle& puzzle = read[0].puzzle;
    // A colour no <color> defines gets one of the stand-ins, by its place; a name that holds a
    // control character gives no code, which would break the line a description writes it on.
    std::array<int16_t, 3> blue = StandInRgb(3);
    EXPECT_EQ(
        CodesAndRgb(puzzle),
        (std::vector<std::string>{"RED 230,57,70", "GREEN 0,255,0", " 18,52,86",
                                  "BLUE " + std::to_string(blue[0]) + "," +
                                      std::to_string(blue[1]) + "," + std::to_string(blue[2])}));
    EXPECT_EQ(puzzle.colours[1].sourceLine, 4);
    // A count with no colour, or with an empty one, takes the default colour red. The row
    // therefore reads red, blue, green, that is 1, 4, 2.
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 |4:1 |2:1 |/1:1 4:1 2:1 |/");
}

TEST(ReadXmlFile, WritesEmptyLinesAsOneRunOfZero) {
    std::vector<ImportedPuzzle> read = ReadXml(
        "<puzzle><clues type=\"columns\"><line/><line>\n</line><line><count>0</count></line>"
        "</clues><clues type=\"rows\"><line></line></clues></puzzle>");
    const Puzzle& puzzle = read[0].puzzle;
    // A line that is empty, blank or holds just a count of 0 becomes a run of length 0 in colour
    // 1, so none of them ends up without a run.
    EXPECT_EQ(testing::CluesText(puzzle), "1:0 |1:0 |1:0 |/1:0 |/");
    // Nothing is drawn, so the one colour is the default, black.
    EXPECT_EQ(CodesAndRgb(puzzle), std::vector<std::string>{"BLACK 0,0,0"});
}

TEST(ReadXmlFile, WarnsAboutAGoalOrSolutionThatDoesNotGiveTheClues) {
    std::vector<ImportedPuzzle> read =
        ReadXml("<puzzle>\n" + kCrossClues +
                "<solution><image>\n|.X.|\n|XXX|\n|.X.|\n</image></solution>\n"
                "<solution type=\"solution\">\n<image>|.X.||XXX||X..|</image></solution>\n"
                "<solution type=\"saved\"><image>|???|</image></solution>\n"
                "<solution type=\"goal\"><image>|.[X.].|</image></solution>\n"
                "</puzzle>\n");
    EXPECT_EQ(
        read[0].warnings,
        (std::vector<Warning>{{14, "the solution's column 1 does not give that column's clues"},
                              {16, "the goal has 3 squares, not 9"}}));
}

TEST(ReadXmlFile, KeepsTheNotesOfThePuzzleSetForEachPuzzle) {
    std::vector<ImportedPuzzle> read =
        ReadXml(InSet("<title>Crosses</title><author>Ann</author><note> two </note>\n"
                      "<puzzle><title>One</title><note>first</note>\n" +
                      kCrossClues + "</puzzle>\n<puzzle><authorid>b7</authorid>\n" + kCrossClues +
                      "</puzzle>\n"));
    ASSERT_EQ(read.size(), 2u);
    // The set's notes come before the puzzle's own. Its title becomes a note with a prefix of its
    // own and is not lent to the second puzzle, which has none. The spaces around "two" are kept.
    const std::vector<std::string> set = {"puzzleset title: Crosses", "author: Ann", " two "};
    std::vector<std::string> first = set;
    first.push_back("first");
    std::vector<std::string> second = set;
    second.push_back("authorid: b7");
    EXPECT_EQ(read[0].puzzle.notes, first);
    EXPECT_EQ(read[0].puzzle.title, "One");
    EXPECT_EQ(read[1].puzzle.notes, second);
    EXPECT_EQ(read[1].puzzle.title, "");
    EXPECT_EQ(testing::CluesText(read[1].puzzle), testing::CluesText(read[0].puzzle));
}

TEST(ReadXmlFile, CountsLinesEndedByCrLfOnceAndColumnsInCharacters) {
    std::string text = "\xEF\xBB\xBF<puzzle>\r\n<title>\r\n  \xC3\x89t\xC3\xA9\r\n</title>\r\n" +
                       kCrossClues + "</puzzle>\r\n";
    // The byte order mark goes, and so do the line ends and the indent around the title's text.
    EXPECT_EQ(ReadXml(text)[0].puzzle.title, "\xC3\x89t\xC3\xA9");
    std::string bad =
        "<puzzle>\r\n<title>\xC3\x89t\xC3\xA9</title> <clues type=\"x\"/>\r\n</puzzle>";
    // Counted in characters, the title element fills columns 1 to 18 and a space follows, so the
    // clues start at 20. Counted in bytes it would be 22, as the two accented letters take two
    // bytes each.
    EXPECT_EQ(testing::FailureText([&] { ReadXml(bad); }),
              "c.xml:2:20: <clues> type 'x' is neither columns nor rows");
    EXPECT_EQ(testing::FailureText([&] { ReadXml("<puzzle>\r\r\n<x></y>"); }),
              "c.xml:3:6: malformed XML: start-end tags mismatch");
}

// Code points as bytes in `encoding`, each unit in the byte order it names.
std::string Encoded(std::u32string_view text, WideEncoding encoding) {
    bool utf16 = encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf16Be;
    bool little = encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf32Le;
    std::vector<uint32_t> units;
    for (char32_t code : text) {
        // UTF-16 splits a code from 0x10000 up into two surrogates of ten bits each. For U+1D11E
        // the rest is 0xD11E, which gives 0xD834 and 0xDD1E. Smaller codes pass as they are.
        if (utf16 && code >= 0x10000) {
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units.push_back(code);
        }
    }
    std::string bytes;
    size_t size = utf16 ? 2 : 4;
    for (uint32_t unit : units) {
        for (size_t k = 0; k < size; ++k) {
            // Little-endian sends the low byte first, with shifts 0, 8 and so on; big-endian
            // starts from the highest byte, which is shift 8 in UTF-16 and 24 in UTF-32.
            size_t shift = 8 * (little ? k : size - 1 - k);
            bytes += static_cast<char>(unit >> shift & 0xFF);
        }
    }
    return bytes;
}

constexpr WideEncoding kWideEncodings[] = {WideEncoding::Utf16Le, WideEncoding::Utf16Be,
                                           WideEncoding::Utf32Le, WideEncoding::Utf32Be};

// Read as the same text in UTF-8, so that titles and places come out the same.
TEST(ReadXmlFile, ReadsUtf16AndUtf32WithAndWithoutAByteOrderMark) {
    // The declaration says UTF-16 even when the bytes are UTF-32, so the reader has to go by the
    // bytes and not by this name.
    const std::u32string cross =
        U"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<puzzle><title>K\u0159\u00ED\u017E "
        U"\U0001D11E</title>\n<clues type=\"columns\"><line><count>1</count></line></clues>\n"
        U"<clues type=\"rows\"><line><count>1</count></line></clues></puzzle>\n";
    const std::u32string bad =
        U"<puzzle>\r\n<title>\u00C9t\u00E9</title> <clues type=\"x\"/>\r\n</puzzle>";
    for (WideEncoding encoding : kWideEncodings) {
        for (std::u32string mark : {U"", U"\uFEFF"}) {
            SCOPED_TRACE(std::string(NameOf(encoding)) + (mark.empty() ? "" : " with its mark"));
            std::string text = Encoded(mark + cross, encoding);
            ASSERT_TRUE(LooksLikeXml(text));
            Puzzle read = ReadXml(text)[0].puzzle;
            EXPECT_EQ(read.title, "K\xC5\x99\xC3\xAD\xC5\xBE \xF0\x9D\x84\x9E");
            EXPECT_EQ(testing::CluesText(read), "1:1 |/1:1 |/");
            EXPECT_EQ(testing::FailureText([&] { ReadXml(Encoded(mark + bad, encoding)); }),
                      "c.xml:2:20: <clues> type 'x' is neither columns nor rows");
        }
    }
}

TEST(ReadXmlFile, NamesTheEncodingOfABrokenCharacterAndPlacesIt) {
    // The first case puts a surrogate without its partner after the second line's opening bracket,
    // hence 2:2. The second ends with half a UTF-16 unit after four good characters, hence column
    // 5. The third holds 0x110000, one past the last code point, as its third character.
    const std::pair<std::string, std::string> cases[] = {
        {Encoded(U"\uFEFF<a>\n<", WideEncoding::Utf16Le) + std::string("\x00\xD8", 2) +
             Encoded(U"/a>", WideEncoding::Utf16Le),
         "c.xml:2:2: malformed UTF-16: a character here is broken (a lone surrogate, a code "
         "beyond U+10FFFF, or a file cut off inside a character)"},
        {Encoded(U"<a/>", WideEncoding::Utf16Be) + std::string(1, '\0'),
         "c.xml:1:5: malformed UTF-16"},
        {Encoded(U"<a", WideEncoding::Utf32Be) + std::string("\0\x11\0\0", 4),
         "c.xml:1:3: malformed UTF-32"},
    };
    for (const auto& [text, failure] : cases) {
        std::string read = testing::FailureText([&] { ReadXml(text); });
        // Only the first case spells out the whole message; the others stop after the name of the
        // encoding, so the start is compared.
        EXPECT_TRUE(read.starts_with(failure)) << read;
    }
}

TEST(ReadXmlFile, ReadsAFileTooLargeToBeHeldFromItsPath) {
    testing::TempFolder folder;
    // Two MiB of dashes make the file too large to be held. The last of them joins the final piece
    // to close the comment.
    std::string comment = "<!--" + std::string(size_t{2} << 20, '-') + "->\n";
    testing::WriteBytes(folder / "large.xml", comment + "<puzzle>\n" + kCrossClues + "</puzzle>\n");
    TextSource source = TextSource::FromPath(folder / "large.xml");
    // Without this check the test could pass on text held in memory and never reach the reading
    // from the path.
    ASSERT_FALSE(source.HoldsText());
    std::vector<ImportedPuzzle> read = ReadXmlFile(source);
    EXPECT_EQ(testing::CluesText(read[0].puzzle), "1:1 |1:3 |1:1 |/1:1 |1:3 |1:1 |/");
    EXPECT_EQ(read[0].puzzle.rows[0].sourceLine, 7);
}

TEST(ReadXmlFile, RefusesWhatIsNoPuzzleOrCannotBeHeldNamingTheLineAndColumn) {
    auto puzzle = [](const std::string& inside) { return "<puzzle>\n" + inside + "</puzzle>\n"; };
    auto rows = [](const std::string& lines) {
        return "<clues type=\"columns\"><line/></clues>\n<clues type=\"rows\">" + lines +
               "</clues>\n";
    };
    std::string tenColours;
    // Ten names, a to j, share one RGB value: the limit of nine counts names, not different
    // values.
    for (char c = 'a'; c < 'a' + 10; ++c) {
        tenColours += "<color name=\"" + std::string(1, c) + "\">000</color>\n";
    }
    std::string manyLines;
    // This makes 32768 elements of 7 characters, one too many. The last starts at column 20 +
    // 32767 * 7 = 229389, the place the failure names.
    for (int k = 0; k <= kLargestSide; ++k) manyLines += "<line/>";
    // Counts of 0 are left out, so only the last count goes past the limit.
    std::string manyRuns = "<line><count>0</count>";
    for (size_t k = 0; k <= kMostRuns; ++k) manyRuns += "<count>1</count>";
    manyRuns += "</line>";
    // Some inputs break more than one rule, and the expected text fixes which is reported. Ten
    // colours without clues fail on the tenth colour, and an empty rows element fails before the
    // second one after it. The count of twenty nines is beyond 64 bits, yet the message has to
    // show its digits as written. The overlong number is reported with a line but no column.
    const std::pair<std::string, std::string> cases[] = {
        {"", "c.xml:1:1: malformed XML: no document element found"},
        {"<puzzle>\n  <title>x</titel>", "c.xml:2:13: malformed XML: start-end tags mismatch"},
        {"\xEF\xBB\xBF<nonogram/>",
         "c.xml:1:1: the root element is <nonogram>, not <puzzleset> or <puzzle>"},
        {"<puzzle/>\n<puzzle/>",
         "c.xml:2:1: <puzzle> follows the root element <puzzle>; a document has one root"},
        {InSet("<title>none</title>\n"), "c.xml:2:1: the <puzzleset> holds no <puzzle>"},
        {"<puzzle type=\"triddler\"/>",
         "c.xml:1:1: <puzzle> type 'triddler': only grid puzzles fit a puzzle file"},
        {puzzle(rows("<line><count>3</count>\n <count>x</count></line>")),
         "c.xml:4:2: <count> 'x' is not a number"},
        {puzzle(rows("<line><count>300</count></line>")),
         "c.xml:3:26: <count> a run of 300 squares; a puzzle file holds runs of at most 255"},
        {puzzle(rows("<line><count>99999999999999999999</count></line>")),
         "c.xml:3:26: <count> a run of 99999999999999999999 squares; a puzzle file holds runs of "
         "at most 255"},
        {puzzle(rows(manyRuns)),
         "c.xml:3:20: <line> has 16384 runs; a puzzle file holds at most 16383 in a column or "
         "row"},
        {puzzle("<id>" + std::string(kLongestText + 1, '7') + "</id>\n" + rows("<line/>")),
         "c.xml:2: the number takes 32768 bytes; a puzzle file holds at most 32767"},
        {puzzle(rows("<line><count color=\"white\">1</count></line>")),
         "c.xml:3:26: <count> is in the background colour 'white'"},
        {puzzle(tenColours), "c.xml:11:1: a tenth colour, 'j'; a puzzle file holds at most 9"},
        {puzzle("<color char=\"X\">000</color>\n"), "c.xml:2:1: <color> has no name"},
        {puzzle("<color name=\"red\">red</color>\n"),
         "c.xml:2:1: <color> 'red': 'red' is not an RGB colour such as ff0000"},
        {puzzle("<color name=\"red\" char=\"rd\">f00</color>\n"),
         "c.xml:2:1: <color> 'red': char 'rd' is not one character"},
        {puzzle("<color name=\"red\">f00</color><color name=\"red\">0f0</color>\n"),
         "c.xml:2:30: <color> 'red' is defined a second time"},
        {puzzle(rows("") + "<clues type=\"rows\"/>\n"),
         "c.xml:3:1: <clues type=\"rows\"> holds no <line>"},
        {puzzle(rows("<line/>") + "<clues type=\"rows\"><line/></clues>\n"),
         "c.xml:4:1: a second <clues type=\"rows\">; a puzzle has one"},
        {puzzle("<clues type=\"rows\"><line/></clues>\n"),
         "c.xml:1:1: the puzzle has no <clues type=\"columns\">"},
        {puzzle(rows(manyLines)),
         "c.xml:3:229389: <clues type=\"rows\"> has more than 32767 lines; a puzzle file holds at "
         "most 32767"},
    };
    for (const auto& [text, failure] : cases) {
        // Two of the inputs run to over 200,000 characters, so a failed case prints just the
        // beginning.
        EXPECT_EQ(testing::FailureText([&] { ReadXml(text); }), failure) << text.substr(0, 200);
    }
}

TEST(LooksLikeXml, TellsAnXmlDocumentFromADescriptionAndANonFile) {
    // A byte order mark, blanks and a comment may come first. What follows the opening bracket
    // then decides: a letter, ! or ? passes, while a digit or the end of the text does not. The
    // cases with zero bytes are UTF-16 and UTF-32; the first of them has no mark and just two
    // characters, and the last is wide text that is no XML.
    const std::pair<std::string, bool> cases[] = {
        {"<?xml version=\"1.0\"?>\n<puzzleset/>", true},
        {"\xEF\xBB\xBF\r\n  <!-- made by hand -->\n<puzzle/>", true},
        {"\t<puzzle>", true},
        {"<!DOCTYPE pbn>", true},
        {"TITLE \"Cat\"\nWIDTH 3\n", false},
        {"; <puzzle> in a comment\n", false},
        {"width 3\nheight 3\n", false},
        {"<3 cats", false},
        {"<", false},
        {"", false},
        {std::string("<\0p\0", 4), true},
        {std::string("\0\0\xFE\xFF\0\0\0<\0\0\0?", 12), true},
        {std::string("w\0i\0d\0t\0h\0", 10), false},
    };
    for (const auto& [text, xml] : cases) EXPECT_EQ(LooksLikeXml(text), xml) << text;
}

}  // namespace
}  // namespace hintloom
