// Warnings as each command shows them, --strict making them failures, and --encoding.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

// The small golden puzzle with a misspelt note line and a fractional width, both forgiven.
const std::string kSlips =
    "TITLE T\nNUMBER 1\nWIDTH 1.5\nHEIGHT 1\nCOLUMS\nCOLUMNS\n1\n0\nROWS\n1\n";
// These are the bytes that converting kSlips must give. Rounding WIDTH 1.5 to 2 makes room for the
// two column hints, 1 and 0, and the line COLUMS is passed over.
const std::string kSmallTsq = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");

// SetUp writes slips.txt afresh before each test, so a test may convert it or leave files beside
// it without affecting the others.
class StrictTest : public testing::CliFolderTest {
  protected:
    void SetUp() override { WriteBytes(At("slips.txt"), kSlips); }

    // Builds both warnings with the prefix the command puts before each: check prints them bare on
    // standard output, while convert prints them on standard error after the program's name. The
    // numbers 3 and 5 are the lines of WIDTH and COLUMS in kSlips, so they must follow any change
    // to that text.
    std::string Warnings(const std::string& prefix) const {
        return prefix + At("slips.txt") + ":3: warning: WIDTH 1.5 is rounded to 2; write a whole " +
               "number\n" + prefix + At("slips.txt") +
               ":5: warning: 'COLUMS' is not a keyword (did you mean COLUMNS?)\n";
    }
};

TEST_F(StrictTest, CheckPrintsTheWarningsBeforeItsVerdict) {
    ProcessResult checked = Run({"check", At("slips.txt")});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out,
              Warnings("") + At("slips.txt") + ": one picture, solvable line by line\n");

    ProcessResult strict = Run({"check", "--strict", At("slips.txt")});
    EXPECT_EQ(strict.status, 1);
    // With --strict the report stays the same; what changes is the status and the extra line on
    // standard error.
    EXPECT_EQ(strict.out, checked.out);
    EXPECT_EQ(strict.err, "hintloom-cli: " + At("slips.txt") +
                              ": --strict makes its 2 warnings a "
                              "failure\n");
}

// The warnings change nothing that is written: the slips read as the golden puzzle.
TEST_F(StrictTest, ConvertWritesAsBeforeButNothingUnderStrict) {
    ProcessResult converted = Run({"convert", At("slips.txt")});
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, Warnings("hintloom-cli: "));
    EXPECT_EQ(ReadBytes(At("slips.tsq")), kSmallTsq);

    // The first conversion already left the right bytes here. Different contents are needed to
    // tell a file left alone from one written again.
    WriteBytes(At("slips.tsq"), "an older puzzle file");
    ProcessResult strict = Run({"convert", "--strict", At("slips.txt")});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, Warnings("hintloom-cli: ") + "hintloom-cli: " + At("slips.txt") +
                              ": --strict makes its 2 warnings a failure\n");
    EXPECT_EQ(ReadBytes(At("slips.tsq")), "an older puzzle file");
    // The exact set of names also shows that the refused conversion left no temporary file behind.
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"slips.txt", "slips.tsq"}));
}

TEST_F(StrictTest, ConvertsUtf8TitlesToTheWindows1252BytesTheGameShows) {
    // An empty second string marks a title that must be refused. The snowman must stay last,
    // because the check after the loop uses the t.txt it leaves behind.
    const std::pair<std::string, std::string> titles[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},    // é
        {"\xE2\x82\xAC 5", "\x80 5"},  // the euro sign, at 0x80 in Windows-1252
        {"Caf\xE9", ""},               // already Windows-1252: not UTF-8
        {"Snow \xE2\x98\x83", ""},     // a snowman, which Windows-1252 lacks
    };
    for (const auto& [title, bytes] : titles) {
        WriteBytes(At("t.txt"), "TITLE " + title + "\nWIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n");
        ProcessResult result = Run({"convert", "--encoding", "utf-8", At("t.txt")});
        if (bytes.empty()) {
            EXPECT_EQ(result.status, 1) << title;
            EXPECT_TRUE(
                result.err.starts_with("hintloom-cli: " + At("t.txt") + ":1: the title holds '"))
                << result.err;
            // The t.tsq from an earlier title may still be in the folder, so its bytes say nothing
            // about a refused one.
            continue;
        }
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // From byte 27 come the title's length, a zero byte and then the title itself. For the
        // euro title that is 3, 0 and the three bytes 80 20 35 in hexadecimal, although its UTF-8
        // form took five.
        EXPECT_EQ(ReadBytes(At("t.tsq")).substr(27, 2 + bytes.size()),
                  std::string(1, static_cast<char>(bytes.size())) + '\0' + bytes);
    }
    ProcessResult snowman = Run({"convert", "--encoding", "utf-8", At("t.txt")});
    EXPECT_EQ(snowman.err, "hintloom-cli: " + At("t.txt") +
                               ":1: the title holds '\xE2\x98\x83', which Windows-1252 has no byte "
                               "for, so it cannot be written with --encoding utf-8\n");
}

}  // namespace
}  // namespace hintloom
