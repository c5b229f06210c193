#include "workbench/formats.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formats/common/clues.h"
#include "formats/description/writer.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"
#include "workbench/input_by_content.h"

namespace hintloom {
namespace {

// Notes as authors and other tools write them, many of which begin as a line of another format.
const std::string kNotePieces[] = {
    "title \"Cat\"",   "catalogue \"42\"",
    "license CC-BY",   "width 3",
    "height 12",       "goal \"0110\"",
    "color a #FF0000", "rows 5",
    "columns",         "rows",
    "by Jan",          "copyright 2026",
    "maxrule",         "; remark",
    "A note",          "",
    "  indented",      "x: y",
    "Columns:",        "TITLE Heart",
};

// A random puzzle that every format can write: parts within a byte, a run in every line, and a
// few notes.
Puzzle RandomExportablePuzzle(std::mt19937& random) {
    Puzzle puzzle = testing::RandomPuzzle(random);
    for (Colour& colour : puzzle.colours) {
        for (int16_t& part : colour.rgb) part = static_cast<int16_t>((part + 256) % 256);
    }
    WriteEmptyLinesAsZero(puzzle);
    for (auto k = random() % 5; k > 0; --k) {
        puzzle.notes.push_back(kNotePieces[random() % std::size(kNotePieces)]);
    }
    return puzzle;
}

// Each line's squares as (RGB, length), since formats may number the colours differently.
using ShownRuns = std::vector<std::vector<std::pair<std::array<int16_t, 3>, int>>>;

ShownRuns ShownRunsOf(const Puzzle& puzzle) {
    ShownRuns shown;
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            shown.emplace_back();
            for (Run run : line.shownRuns()) {
                shown.back().emplace_back(puzzle.colours[run.colour - 1u].rgb, run.length);
            }
        }
    }
    return shown;
}

// Whatever the notes say, each export is told apart by its content and reads back to its clues.
TEST(ImportFormatFor, TellsEveryExportApartWhateverItsNotesSay) {
    std::mt19937 random(24);
    for (int trial = 0; trial < 400; ++trial) {
        const Puzzle puzzle = RandomExportablePuzzle(random);
        const std::pair<const char*, const char*> exports[] = {
            {"non", nullptr}, {"non", "nonny"}, {"g", nullptr}, {"xml", nullptr}};
        for (auto [name, dialect] : exports) {
            const ExportFormat& written = ExportFormatNamed(name);
            const std::string text = dialect == nullptr
                                         ? written.write(puzzle)
                                         : DialectNamed(written, dialect)->write(puzzle);
            const ImportFormat& format = ImportFormatFor("auto", text);
            ASSERT_STREQ(format.name, name) << text;
            std::vector<ImportedPuzzle> read =
                format.read(TextSource::FromText(std::string("p.") + name, text));
            ASSERT_EQ(read.size(), 1u) << text;
            EXPECT_EQ(ShownRunsOf(read[0].puzzle), ShownRunsOf(puzzle)) << name << "\n" << text;
        }
    }
}

Puzzle ReadBack(const char* format, const std::string& text) {
    return ImportFormatFor(format, text).read(TextSource::FromText("p", text)).at(0).puzzle;
}

std::string SavedOnWindows(const std::string& text) {
    std::string saved = "\xEF\xBB\xBF";
    for (char c : text) saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return saved;
}

// Editors on Windows start a file with a byte-order mark and end its lines with CR LF. Every
// format import reads (a description keeps its lines' bytes as they are, and warns of the mark)
// gives the same puzzle of such a file as of the plain one, whether named or told by content.
TEST(ReadSourceByContent, ReadsAFileSavedOnWindowsAsThePlainOne) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 100; ++trial) {
        const Puzzle puzzle = RandomExportablePuzzle(random);
        for (const char* name : {"non", "g", "xml"}) {
            const std::string plain = ExportFormatNamed(name).write(puzzle);
            const std::string saved = SavedOnWindows(plain);
            EXPECT_EQ(ReadBack(name, saved), ReadBack(name, plain)) << name << "\n" << plain;
            auto byContent = [](const std::string& text) {
                return ReadSourceByContent(TextSource::FromText("p", text),
                                           PuzzleFileColours::Unnamed, {})
                    .puzzle;
            };
            EXPECT_EQ(byContent(saved), byContent(plain)) << name << "\n" << plain;
        }
    }
}

const std::string kCreditPieces[] = {"",          "Jan",        "\xC2\xA9 2004 Jan",
                                     "CC-BY 4.0", "webpbn.com", "A \"cross\" & <more>"};

Credits RandomCredits(std::mt19937& random) {
    auto piece = [&] { return kCreditPieces[random() % std::size(kCreditPieces)]; };
    return {.author = piece(),
            .copyright = piece(),
            .license = piece(),
            .origin = piece(),
            .description = piece()};
}

// The credits reach every format that has fields for them, and the others as notes, whether the
// puzzle comes from an import or from a description, which keeps them as notes.
TEST(ExportFormats, CarryTheCreditsThroughEveryFormatAndADescription) {
    std::mt19937 random(41);
    for (int trial = 0; trial < 200; ++trial) {
        Puzzle puzzle = RandomExportablePuzzle(random);
        puzzle.notes.clear();
        puzzle.credits = RandomCredits(random);
        const Puzzle described = testing::Read(DescriptionText(puzzle)).puzzle;
        for (const char* name : {"non", "g", "xml"}) {
            for (const Puzzle* from : {static_cast<const Puzzle*>(&puzzle), &described}) {
                const std::string text = ExportFormatNamed(name).write(*from);
                const Puzzle read = ReadBack(name, text);
                EXPECT_EQ(read.credits, puzzle.credits) << name << "\n" << text;
                EXPECT_EQ(read.notes, std::vector<std::string>{}) << name << "\n" << text;
            }
        }
    }
}

// Blank note lines part the notes of a description, and keep doing so in the formats that can
// hold them.
TEST(ExportFormats, KeepBlankNoteLinesWhereTheFormatCanHoldThem) {
    Puzzle puzzle =
        testing::Read("; first\n;\n; second\nWIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n").puzzle;
    ASSERT_EQ(puzzle.notes, (std::vector<std::string>{"first", "", "second"}));
    for (const char* name : {"g", "xml"}) {
        const std::string text = ExportFormatNamed(name).write(puzzle);
        EXPECT_EQ(ReadBack(name, text).notes, puzzle.notes) << text;
    }
}

}  // namespace
}  // namespace hintloom
