/*
 * Checks the XML that XmlText writes for a puzzle: its exact form, the names given to colours, the
 * encoding and escaping of texts, and the failures for values such a file cannot hold. The small
 * cases start from OneSquare and change the fields under test. The last two tests send random
 * puzzles through XmlText and back through ReadXmlFile, so writer and reader have to agree there.
 * The first of these compares field by field, and the second goes on through a description and
 * compares encoded puzzle files.
 */
#include "formats/xml/xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "base/windows1252.h"
#include "formats/description/writer.h"
#include "formats/tsq/puzzle_record.h"
#include "formats/xml/xml_reader.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"
#include "support/xml_check.h"

namespace hintloom {
namespace {

// The source name opens the failure messages. Both runs use colour 1, so with no codes at all they
// point at a colour that is not there, and the check on the number of colours has to speak first.
Puzzle OneSquare(const std::vector<std::string>& codes) {
    Puzzle puzzle;
    puzzle.source = "p.tsq";
    puzzle.width = 1;
    puzzle.height = 1;
    for (const std::string& code : codes) puzzle.colours.push_back({.code = code});
    puzzle.columns = {{.runs = {{1, 1}}}};
    puzzle.rows = {{.runs = {{1, 1}}}};
    return puzzle;
}

TEST(XmlText, WritesAPuzzleSetOfOneGridPuzzleLeavingOutRunsOfZero) {
    Puzzle puzzle = OneSquare({"R", "G"});
    puzzle.title = "Cat & \"Dog\"";
    puzzle.number = "12a";
    puzzle.width = 2;
    puzzle.height = 2;
    puzzle.colours[0].rgb = {230, 57, 70};
    puzzle.colours[1].rgb = {46, 139, 87};
    // In a run the colour comes before the length: {2, 1} is one square of G, and {1, 0} is a run
    // of zero that must leave no count behind.
    puzzle.columns = {{.runs = {{1, 2}}}, {.runs = {{2, 1}, {1, 0}}}};
    puzzle.rows = {{.runs = {{1, 1}, {2, 1}}}, {.runs = {{1, 0}}}};
    puzzle.notes = {"by Jan <jan@example.org>"};
    // R is the first colour and so the default, which is why its counts carry no colour. The
    // second row has nothing to draw but keeps its empty line element; without it the height would
    // read back as 1.
    EXPECT_EQ(XmlText(puzzle),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.1.dtd\">\n"
              "<puzzleset>\n"
              "  <puzzle type=\"grid\" defaultcolor=\"r\" backgroundcolor=\"white\">\n"
              "    <id>12a</id>\n"
              "    <title>Cat &amp; &quot;Dog&quot;</title>\n"
              "    <color name=\"white\" char=\".\">ffffff</color>\n"
              "    <color name=\"r\" char=\"r\">e63946</color>\n"
              "    <color name=\"g\" char=\"g\">2e8b57</color>\n"
              "    <clues type=\"columns\">\n"
              "      <line><count>2</count></line>\n"
              "      <line><count color=\"g\">1</count></line>\n"
              "    </clues>\n"
              "    <clues type=\"rows\">\n"
              "      <line><count>1</count><count color=\"g\">1</count></line>\n"
              "      <line></line>\n"
              "    </clues>\n"
              "    <note>by Jan &lt;jan@example.org&gt;</note>\n"
              "  </puzzle>\n"
              "</puzzleset>\n");
}

TEST(XmlText, NamesColoursAToIWhereTheirCodesWouldNotServe) {
    // One code that does not serve makes the writer rename the whole set: an empty one, one with a
    // space, one equal to another in lower case, or one equal to the background's name. Where
    // codes do serve, a code of one character is also its char, and a longer one gets the first
    // free letter, so RED beside R gets a.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"R", "RED"}, "name=\"r\" char=\"r\"|name=\"red\" char=\"a\"|"},
        {{"", "G"}, "name=\"a\" char=\"a\"|name=\"b\" char=\"b\"|"},
        {{"R", "r"}, "name=\"a\" char=\"a\"|name=\"b\" char=\"b\"|"},
        {{"WHITE"}, "name=\"a\" char=\"a\"|"},
        {{"DARK RED", "X"}, "name=\"a\" char=\"a\"|name=\"b\" char=\"b\"|"},
        {{"9", "A"}, "name=\"9\" char=\"9\"|name=\"a\" char=\"a\"|"},
    };
    for (const auto& [codes, expected] : cases) {
        std::string xml = XmlText(OneSquare(codes));
        std::string colours;
        std::istringstream lines(xml);
        for (std::string line; std::getline(lines, line);) {
            size_t name = line.find("<color name=");
            // The background's own line is skipped. Adding 7 steps over the element's name and the
            // space, so the piece runs from name= up to the closing bracket. A puzzle colour
            // wrongly written as white would be skipped too, and the comparison would fail.
            if (name != std::string::npos && line.find("\"white\"") == std::string::npos) {
                colours += line.substr(name + 7, line.find('>') - name - 7) + "|";
            }
        }
        EXPECT_EQ(colours, expected) << xml;
    }
}

TEST(XmlText, WritesTextsThatAreNotUtf8AsWindows1252) {
    Puzzle puzzle = OneSquare({"B"});
    // E9 followed by t is not valid UTF-8, so the title is taken as Windows-1252, where E9 is é
    // and 80 the euro sign. The note is valid UTF-8 and must not be converted again, so each text
    // is judged by itself.
    puzzle.title = "\xE9t\xE9 \x80";
    puzzle.notes = {"d\xC3\xA9j\xC3\xA0 UTF-8"};
    std::string xml = XmlText(puzzle);
    EXPECT_NE(xml.find("<title>\xC3\xA9t\xC3\xA9 \xE2\x82\xAC</title>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<note>d\xC3\xA9j\xC3\xA0 UTF-8</note>"), std::string::npos) << xml;
}

// Texts come from any imported file, and an XML reader sees markup in none of them.
TEST(XmlText, WritesMarkupInTextsAsTextThatAnXmlReaderReadsBack) {
    Puzzle puzzle = OneSquare({"R"});
    puzzle.title = "</title><script>alert(document.domain)</script><title>";
    puzzle.number = "]]> & <![CDATA[";
    // The first note already holds an escape, which has to come back as the same five characters
    // and not as a bare ampersand. That works only if the writer escapes the ampersand itself. The
    // tab has to survive as well.
    puzzle.notes = {"\"'<!-- -->\t&amp;", "caf\xE9 \x80"};
    testing::ReadXml xml(XmlText(puzzle));
    ASSERT_EQ(xml.problem, "");
    EXPECT_EQ(xml.CountOf("script"), 0u);
    EXPECT_EQ(xml.TextOf("title"), puzzle.title);
    EXPECT_EQ(xml.TextOf("id"), puzzle.number);
    std::vector<std::string> notes;
    for (pugi::xpath_node note : xml.document.select_nodes("//note")) {
        notes.push_back(note.node().text().get());
    }
    EXPECT_EQ(notes, (std::vector<std::string>{puzzle.notes[0], "caf\xC3\xA9 \xE2\x82\xAC"}));
}

TEST(XmlText, RefusesWhatAnXmlPuzzleFileCannotHold) {
    Puzzle red = OneSquare({"R"});
    red.colours[0] = {.code = "R", .rgb = {-5, 0, 0}, .sourceLine = 3};
    Puzzle blue = OneSquare({"R", ""});
    blue.colours[1].rgb = {0, 0, 300};
    Puzzle control = OneSquare({"R"});
    // Split in two because b is a hex digit: \x01b would be the single character 0x1B.
    control.title =
        "a\x01"
        "b";
    Puzzle lineEnd = OneSquare({"R"});
    lineEnd.notes = {"two\nlines"};
    Puzzle nonCharacter = OneSquare({"R"});
    // C3 A9 is é, and EF BF BF is U+FFFF. Both are well-formed UTF-8, so a check of the encoding
    // alone would let this through, but XML does not allow U+FFFF.
    nonCharacter.number = "\xC3\xA9\xEF\xBF\xBF";
    Puzzle beyond = OneSquare({"R"});
    beyond.rows[0].runs = {{3, 1}};
    const std::pair<Puzzle, std::string> cases[] = {
        {red,
         "p.tsq:3: colour 1 'R': the red component -5 is outside 0..255, which an XML puzzle "
         "file cannot hold"},
        {blue,
         "p.tsq: colour 2: the blue component 300 is outside 0..255, which an XML puzzle file "
         "cannot hold"},
        {control,
         "p.tsq: the title holds the control character '\\x01', which an XML puzzle file does not "
         "keep"},
        {lineEnd,
         "p.tsq: the note holds the control character '\\x0A', which an XML puzzle file does not "
         "keep"},
        {nonCharacter,
         "p.tsq: the number holds the non-character U+FFFF, which an XML puzzle file does not "
         "keep"},
        {beyond, "p.tsq: row 1 has a run in colour 3, which the puzzle does not have"},
        {OneSquare({}), "p.tsq: has 0 colours; a puzzle has 1 to 9"},
    };
    for (const auto& [puzzle, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { XmlText(puzzle); }), failure);
    }
}

// The random puzzles as XML can hold them: every RGB component within 0..255; codes, where given,
// plain.
Puzzle RandomXmlPuzzle(std::mt19937& random, int trial) {
    Puzzle puzzle = testing::RandomPuzzle(random);
    const char* codes[] = {"BLACK", "RED", "G", "B2", "SKY", "X", "Y", "Z", "W"};
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        Colour& colour = puzzle.colours[c];
        // The remainder keeps the sign in C++, so 256 is added first: -5 becomes 251 and not -5.
        colour.rgb[0] = static_cast<int16_t>((colour.rgb[0] + 256) % 256);
        // Odd trials give the colours codes, and every third trial sets notes, so six trials in a
        // row cover each mix of the two. There are nine codes because a puzzle has at most nine
        // colours.
        if (trial % 2 == 1) colour.code = codes[c];
    }
    if (trial % 3 == 0) puzzle.notes = {"by Jan", " spaced \"note\" "};
    return puzzle;
}

// The runs of every line, without those of length 0, which mean nothing.
std::vector<std::vector<Run>> Drawn(const std::vector<HintLine>& lines) {
    std::vector<std::vector<Run>> drawn;
    for (const HintLine& line : lines) {
        // A line with nothing drawn still gets its empty entry, so that lines keep their positions
        // in the comparison.
        drawn.emplace_back();
        for (Run run : line.runs) {
            if (run.length > 0) drawn.back().push_back(run);
        }
    }
    return drawn;
}

TEST(XmlText, ReadsBackAsTheSamePuzzle) {
    // The fixed seed gives the same puzzles on each run, so a failing trial can be repeated.
    std::mt19937 random(23);
    for (int trial = 0; trial < 500; ++trial) {
        Puzzle written = RandomXmlPuzzle(random, trial);
        const std::string xml = XmlText(written);
        std::vector<ImportedPuzzle> read = ReadXmlFile(TextSource::FromText("r.xml", xml));
        ASSERT_EQ(read.size(), 1u) << xml;
        const Puzzle& puzzle = read[0].puzzle;
        ASSERT_EQ(std::make_pair(puzzle.width, puzzle.height),
                  std::make_pair(written.width, written.height));
        // This stops the test before the loop below indexes both lists with one number.
        ASSERT_EQ(puzzle.colours.size(), written.colours.size()) << xml;
        for (size_t c = 0; c < puzzle.colours.size(); ++c) {
            EXPECT_EQ(puzzle.colours[c].rgb, written.colours[c].rgb) << xml;
            // Without codes from the trial, the writer falls back to a, b, c, and the reader
            // returns codes in upper case, so the first colour comes back as A.
            std::string code = trial % 2 == 1 ? written.colours[c].code
                                              : std::string(1, static_cast<char>('A' + c));
            EXPECT_EQ(puzzle.colours[c].code, code) << xml;
        }
        // The raw lists may differ: the writer drops runs of zero, and the reader puts one into a
        // line left empty.
        ASSERT_EQ(Drawn(puzzle.columns), Drawn(written.columns)) << xml;
        ASSERT_EQ(Drawn(puzzle.rows), Drawn(written.rows)) << xml;
        // The XML is UTF-8, so a title or number in Windows-1252 comes back converted. The notes
        // are plain ASCII and must come back unchanged, outer spaces included.
        EXPECT_EQ(puzzle.title, ShownAsUtf8(written.title)) << xml;
        EXPECT_EQ(puzzle.number, ShownAsUtf8(written.number)) << xml;
        EXPECT_EQ(puzzle.notes, written.notes) << xml;
    }
}

// What the XML says reaches a puzzle file unchanged through a description, as an import and a
// conversion take it.
TEST(ReadXmlFile, GivesADescriptionThatConvertsToThePuzzleFileOfTheSamePuzzle) {
    std::mt19937 random(29);
    for (int trial = 0; trial < 300; ++trial) {
        std::string xml = XmlText(RandomXmlPuzzle(random, trial));
        Puzzle imported = ReadXmlFile(TextSource::FromText("r.xml", xml))[0].puzzle;
        const std::string text = DescriptionText(imported);
        // Both sides start from the imported puzzle, so what the XML already changed, such as a
        // title's encoding, plays no part. The bytes differ only if the description loses or
        // alters something that the puzzle file holds.
        ASSERT_EQ(EncodedPuzzleFile(testing::Read(text).puzzle), EncodedPuzzleFile(imported))
            << text;
    }
}

}  // namespace
}  // namespace hintloom
