/*
 * Checks the text dump of a puzzle file, first through streams in memory and then through real
 * files. The stream tests build bytes with Head or alter the golden small file, and Dump returns
 * both the text written and the failure, if there was one. The DumpToFile tests add what matters
 * on disk: what happens to an existing text file, to links at its name, and to a puzzle path that
 * cannot be read as a file.
 */
#include "formats/tsq/dump/dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/puzzle_bytes.h"

namespace hintloom {
namespace {

using namespace std::string_literals;

const std::filesystem::path kGolden = std::filesystem::path(HINTLOOM_TEST_DATA) / "golden";

std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the dump's "\r\n" as it is. A file that cannot be opened reads as an empty
    // string, so a missing golden file shows up as a failed comparison.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Empties an existing file first. The temporary stream closes at the end of the statement, so
    // the bytes are written out before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SmallFile() { return FileBytes(kGolden / "small.tsq"); }

std::string SmallDump() { return FileBytes(kGolden / "dump_small.txt"); }

// The first `count` lines of the small file's golden dump, each with its line end.
std::string SmallDumpLines(std::size_t count) {
    std::string dump = SmallDump();
    std::size_t end = 0;
    for (std::size_t line = 0; line < count; ++line) {
        // Steps past the line end just found. The dump must have at least `count` line ends, or
        // the search result is no position.
        end = dump.find("\r\n", end) + 2;
    }
    return dump.substr(0, end);
}

struct DumpResult {
    std::string text;
    std::string failure;
};

DumpResult Dump(const std::string& bytes) {
    std::istringstream puzzle(bytes);
    std::ostringstream out;
    try {
        DumpPuzzleFile(puzzle, "p.tsq", out);
    } catch (const Failure& failure) {
        // Keeps what was written before the failure, so a test can check that a broken head
        // printed nothing.
        return {out.str(), failure.what()};
    }
    return {out.str(), ""};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // Only text closed by "\r\n" counts as a line: "a\r\nb" gives just "a". A missing last line
    // end therefore changes the number of lines.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

using testing::Int16;
using testing::Int32;
using testing::Text;

// The fields that the dump prints one by one, from Header to Colours[6].
std::string Head(int width, int height, const std::array<int64_t, 7>& colours) {
    std::string head = Text("Tessarine Puzzlefile 0.91") + Text("") + Text("7") + Int16(width) +
                       Int16(height) + Int16(1);
    // All seven slots are written although the colour count is 1; those the caller leaves out are
    // 0.
    for (int64_t colour : colours) {
        head += Int32(colour);
    }
    return head;
}

TEST(Dump, SmallFileMatchesGolden) { EXPECT_EQ(Dump(SmallFile()).text, SmallDump()); }

TEST(Dump, PrintsTheExampleLinesAndAnEmptyTitle) {
    DumpResult dump = Dump(Head(15, 10, {0, 0xFF0000}));
    std::vector<std::string> lines = Lines(dump.text);
    // Fourteen lines are five for the texts and sizes, one for the colour count, seven colours and
    // the "Other stuff:" heading. The assertion stops the test before it indexes lines that are
    // not there.
    ASSERT_EQ(lines.size(), 14u) << dump.failure;
    EXPECT_EQ(lines[0], "Version:Tessarine Puzzlefile 0.91");
    EXPECT_EQ(lines[1], "Title:  ");
    EXPECT_EQ(lines[3], "Cols:    15 ");
    EXPECT_EQ(lines[4], "Rows:    10 ");
    EXPECT_EQ(lines[6], "Colour1: 0  0  0 ");
    EXPECT_EQ(lines[7], "Colour2: 255  0  0 ");
    EXPECT_EQ(lines[13], "Other stuff:");
}

TEST(Dump, SplitsColoursWithFloorDivisionAndTruncatedRemainder) {
    struct Case {
        int64_t colour;
        std::string line;
    };
    // A number that is not negative has a space where the minus would stand. For -257, red is
    // floor(-257 / 65536) = -1, green is floor(-257 / 256) = -2 with its remainder by 256 still
    // -2, and blue is the remainder -1. Red is not cut to a byte, so 0x01000000 gives 256.
    const Case cases[] = {
        {0x00FF8000, "Colour2: 255  128  0 "},
        {0x01000000, "Colour2: 256  0  0 "},
        {-1, "Colour2:-1 -1 -1 "},
        {-257, "Colour2:-1 -2 -1 "},
        {INT32_MIN, "Colour2:-32768  0  0 "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = Lines(Dump(Head(1, 1, {0, c.colour})).text);
        ASSERT_EQ(lines.size(), 14u) << c.line;
        EXPECT_EQ(lines[7], c.line);
    }
}

TEST(Dump, PrintsEachRemainingWordAndEndsRightAfterTheLast) {
    struct Case {
        std::string bytes;
        std::string line;
    };
    // Each line shows the signed word, its high byte and its low byte, split as the colours are:
    // 0x80FF is -32513, then -128 and -1. A single last byte counts as a word whose high byte is
    // 0. The `s` suffix keeps the zero byte in "\x00\x80", which a plain C string would end at.
    const Case cases[] = {
        {"\xFF\xFF"s, "-1 -1 -1 "},         {"\x01\x01"s, " 257  1  1 "},
        {"\x00\x80"s, "-32768 -128  0 "},   {"\xFF\x80"s, "-32513 -128 -1 "},
        {"\xFF\x7F"s, " 32767  127  255 "}, {"\xFF"s, " 255  0  255 "},
    };
    for (const Case& c : cases) {
        std::string text = Dump(Head(1, 1, {}) + c.bytes).text;
        // Matching from the heading to the end of the text proves that this one line is all that
        // follows the head.
        EXPECT_TRUE(text.ends_with("\r\nOther stuff:\r\n" + c.line + "\r\n")) << text;
    }
}

TEST(Dump, ShortFilesStillDumpEveryByteAfterTheHead) {
    // The head ends at byte 67. Cutting at 100 leaves 33 bytes: 16 words, which bring the 14 lines
    // to 30, and one odd byte, 0xFF.
    EXPECT_EQ(Dump(SmallFile().substr(0, 67)).text, SmallDumpLines(14));
    EXPECT_EQ(Dump(SmallFile().substr(0, 100)).text, SmallDumpLines(30) + " 255  0  255 \r\n");
}

std::string WithBytes(std::string bytes, std::size_t offset, const std::string& replacement) {
    return bytes.replace(offset, replacement.size(), replacement);
}

TEST(Dump, BrokenHeadsNameTheFieldAndOffsetAndPrintNothing) {
    struct Case {
        std::string bytes;
        std::string failure;
    };
    const std::string small = SmallFile();
    const std::string ends = "p.tsq: the file ends inside ";
    // A cut is reported at the start of the field it falls in, not at the end of the file. The
    // title length 32767 is valid in itself but runs past the end, so the text at 29 is named; a
    // negative length is reported at the length's own offset, 27.
    const Case cases[] = {
        {"", ends + "the length of the Header text at byte 0"},
        {small.substr(0, 1), ends + "the length of the Header text at byte 0"},
        {small.substr(0, 26), ends + "the Header text at byte 2"},
        {small.substr(0, 27), ends + "the length of the Title text at byte 27"},
        {small.substr(0, 29), ends + "the Title text at byte 29"},
        {small.substr(0, 31), ends + "the length of the Number text at byte 30"},
        {small.substr(0, 32), ends + "the Number text at byte 32"},
        {small.substr(0, 34), ends + "the Width field at byte 33"},
        {small.substr(0, 35), ends + "the Height field at byte 35"},
        {small.substr(0, 38), ends + "the ColourCount field at byte 37"},
        {small.substr(0, 42), ends + "the Colours[0] field at byte 39"},
        {small.substr(0, 66), ends + "the Colours[6] field at byte 63"},
        {WithBytes(small, 27, "\xFF\x7F"s), ends + "the Title text at byte 29"},
        {WithBytes(small, 0, "\xFF\xFF"s),
         "p.tsq: the Header text at byte 0 has a negative length -1"},
        {WithBytes(small, 27, "\xFD\xFF"s),
         "p.tsq: the Title text at byte 27 has a negative length -3"},
        {WithBytes(small, 30, "\x00\x80"s),
         "p.tsq: the Number text at byte 30 has a negative length -32768"},
    };
    for (const Case& c : cases) {
        DumpResult dump = Dump(c.bytes);
        EXPECT_EQ(dump.failure, c.failure);
        EXPECT_EQ(dump.text, "") << c.failure;
    }
}

// A private folder per run, since the text files are checked for links and owners.
class DumpToFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs before each test, and TearDown after it, so no test sees another's files. The text
        // file is not made here, which lets tests check that a failure did not create it.
        std::filesystem::create_directories(folder_);
        WriteBytes(puzzle_, SmallFile());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Must stay declared before the two paths below, whose initialisers use it: members are
    // initialised in the order of their declaration.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("hintloom_dump_test_" + std::to_string(::getpid()));
    std::filesystem::path puzzle_ = folder_ / "test1.tsq";
    std::filesystem::path text_ = folder_ / "test1_out.TXT";
};

TEST_F(DumpToFile, EmptiesALongerTextFileAndWritesTheDump) {
    // Twice the length of the expected dump, so any old bytes left behind would show at the end.
    WriteBytes(text_, SmallDump() + SmallDump());
    DumpPuzzleFileTo(puzzle_, text_);
    EXPECT_EQ(FileBytes(text_), SmallDump());
}

TEST_F(DumpToFile, BrokenPuzzleLeavesTheTextFileAsItWas) {
    // Byte 50 lies inside Colours[2], so the head cannot be read whole.
    WriteBytes(puzzle_, SmallFile().substr(0, 50));
    WriteBytes(text_, "earlier dump");
    EXPECT_THROW(DumpPuzzleFileTo(puzzle_, text_), Failure);
    EXPECT_EQ(FileBytes(text_), "earlier dump");
}

TEST_F(DumpToFile, MissingPuzzleIsAFailureNamingIt) {
    std::filesystem::path missing = folder_ / "missing.tsq";
    try {
        DumpPuzzleFileTo(missing, text_);
        // Reached only if nothing was thrown. Without it the test would pass with no check of the
        // failure made.
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.file(), missing.string());
        EXPECT_EQ(failure.reason(), "cannot be opened for reading: No such file or directory");
    }
    EXPECT_FALSE(std::filesystem::exists(text_));
}

TEST_F(DumpToFile, RefusesAFolderOrADeviceAsThePuzzleFile) {
    // /dev/zero opens and yields bytes without end, so a dump that read to the end of its input
    // would not finish.
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder_, "is a folder, not a puzzle file"},
        {"/dev/zero", "is not a regular file, so it cannot be a puzzle file"},
    };
    for (const auto& [puzzle, reason] : refused) {
        try {
            DumpPuzzleFileTo(puzzle, text_);
            ADD_FAILURE() << "no failure for " << puzzle;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.reason(), reason);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(text_));
}

TEST_F(DumpToFile, ReplacesALinkPlantedAtTheTextNameInsteadOfWritingThroughIt) {
    const std::filesystem::path victim = folder_ / "victim";
    // Writing through either link would change the victim. A hard link is not a symlink, so in
    // that case it is the victim's bytes that tell whether the name was replaced.
    const std::function<void()> plants[] = {
        [&] { std::filesystem::create_symlink(victim, text_); },
        [&] { std::filesystem::create_hard_link(victim, text_); },
    };
    for (const auto& plant : plants) {
        WriteBytes(victim, "keep me");
        plant();
        DumpPuzzleFileTo(puzzle_, text_);
        EXPECT_EQ(FileBytes(victim), "keep me");
        EXPECT_FALSE(std::filesystem::is_symlink(text_));
        EXPECT_EQ(FileBytes(text_), SmallDump());
        // Frees the name for the next plant, as a link cannot be created where a file already
        // stands.
        std::filesystem::remove(text_);
    }
}

}  // namespace
}  // namespace hintloom
