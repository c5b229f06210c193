/*
 * Runs conversions of text descriptions into puzzle files against real files, then checks path
 * proposals and the comparison of column and row totals. The fixture gives each of its tests a
 * valid input beside an older output, so a test can tell whether that output was replaced whole or
 * left alone. Failures are matched by their text, and folder listings reveal leftover temporary
 * files. The tests outside the fixture need no files of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "conversion/totals_check.h"
#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::FailureText;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// This is no puzzle record, so comparing with it tells an untouched output from a rewritten one.
// If an output were overwritten in place without being cut short, the tail of this text would
// remain after the new record.
const std::string kOldOutput = "an older, longer puzzle file that must survive every failure";

class WriteItTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(input_, ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt"));
        WriteBytes(output_, kOldOutput);
    }

    // Must stay the first member: members are initialised in declaration order, and both paths
    // below are built from it.
    TempFolder folder_;
    std::filesystem::path input_ = folder_ / "small.txt";
    std::filesystem::path output_ = folder_ / "small.tsq";
};

TEST_F(WriteItTest, ReplacesALongerFileWithExactlyTheNewRecord) {
    EXPECT_TRUE(WriteIt(input_, output_).empty());
    EXPECT_EQ(ReadBytes(output_), ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq"));
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"small.txt", "small.tsq"}));
}

// A batch of files is flushed to disk together; none of them may show before its own commit, and
// one that is dropped instead leaves nothing behind.
TEST_F(WriteItTest, WritesTheSameBytesWhateverCreditLinesStandAbove) {
    // Four lines go in front of the golden description, yet the record must match byte for byte,
    // so neither their text nor the shifted line numbers may reach the output.
    const std::string credited = "By Jan\nCopyright 2019 Jan\nLicense CC BY-SA 4.0\nSource x\n" +
                                 ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt");
    EXPECT_EQ(ConvertInMemory(TextSource::FromText("t.txt", credited)).bytes,
              ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq"));
}

TEST_F(WriteItTest, ShowsStagedFilesOnlyOnceEachIsCommitted) {
    const std::string golden = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");
    // Staged for the same output as first, and held in an optional so that reset() can destroy it
    // uncommitted at a chosen moment.
    auto dropped = std::make_optional(StageConversion(TextSource::FromPath(input_), output_));
    StagedConversion first = StageConversion(TextSource::FromPath(input_), output_);
    StagedConversion second = StageConversion(TextSource::FromPath(input_), folder_ / "new.tsq");
    StagedFile* batch[] = {&first.file, &second.file};
    FlushStagedFiles(batch);
    // Flushing must not publish anything: the old output still stands and the new name does not
    // exist yet.
    EXPECT_EQ(ReadBytes(output_), kOldOutput);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tsq"));

    first.file.Commit();
    EXPECT_EQ(ReadBytes(output_), golden);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tsq"));
    second.file.Commit();
    EXPECT_EQ(ReadBytes(folder_ / "new.tsq"), golden);

    // The path this one was staged for already holds first's committed record, so destroying it
    // must neither remove nor roll back that file. The listing then shows that its own staged data
    // is gone too.
    dropped.reset();
    EXPECT_EQ(ReadBytes(output_), golden);
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"small.txt", "small.tsq", "new.tsq"}));
}

TEST_F(WriteItTest, LeavesAnExistingOutputUntouchedAfterEachKindOfFailure) {
    // Each description is paired with a piece of the message it must cause. In the fourth, WIDTH 2
    // calls for two column hints and only one follows; in the fifth, 300 is above the limit of
    // 255.
    const std::pair<std::string, std::string> broken[] = {
        {"HEIGHT 1\n", "there is no WIDTH line"},
        {"WIDTH 1\nHEIGHT one\n", "HEIGHT needs a number"},
        {"WIDTH 1\nHEIGHT 1\nCOLOUR R,1,2\n", "blue component"},
        {"WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n", "needs 2 hint lines"},
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n300\n", "0 to 255 squares"},
        {"WIDTH 1\nHEIGHT 1\nTITLE \"\n", "single double quote"},
    };
    // The old output is not rewritten between cases, so one case that damaged it would make the
    // later ones fail as well.
    for (const auto& [description, reason] : broken) {
        WriteBytes(input_, description);
        std::string failure = FailureText([&] { WriteIt(input_, output_); });
        EXPECT_NE(failure.find(input_.string() + ":"), std::string::npos) << failure;
        EXPECT_NE(failure.find(reason), std::string::npos) << failure;
        EXPECT_EQ(ReadBytes(output_), kOldOutput) << description;
        EXPECT_EQ(folder_.Names(), (std::set<std::string>{"small.txt", "small.tsq"}));
    }
}

TEST_F(WriteItTest, RefusesToWriteOverTheDescriptionThroughAnyName) {
    // A symbolic link can be resolved to the input's path, but a hard link is an equal second name
    // for the same file. Comparing path text, even after resolving links, would miss it; the
    // files' identity has to be compared.
    std::filesystem::create_symlink(input_, folder_ / "link.tsq");
    std::filesystem::create_hard_link(input_, folder_ / "hard.tsq");
    const std::string original = ReadBytes(input_);
    for (const char* name : {"small.txt", "link.tsq", "hard.tsq"}) {
        std::filesystem::path output = folder_ / name;
        EXPECT_EQ(FailureText([&] { WriteIt(input_, output); }),
                  output.string() +
                      ": is the description itself; choose another name for the "
                      "puzzle file");
    }
    EXPECT_EQ(ReadBytes(input_), original);
}

TEST_F(WriteItTest, NamesAnOutputThatCannotBeAFile) {
    std::filesystem::path missing = folder_ / "no-such-folder" / "x.tsq";
    EXPECT_EQ(FailureText([&] { WriteIt(input_, missing); }),
              missing.string() + ": cannot write: the folder " + missing.parent_path().string() +
                  " does not exist");
    EXPECT_EQ(FailureText([&] { WriteIt(input_, folder_.path()); }),
              folder_.path().string() + ": is a folder; choose a file name to write to");
    std::filesystem::path fifo = folder_ / "fifo.tsq";
    // ASSERT stops here on failure, since without the fifo the name would be an ordinary unused
    // one and the refusal below would have no cause.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(FailureText([&] { WriteIt(input_, fifo); }),
              fifo.string() +
                  ": is not a regular file; only a file can be replaced by a puzzle "
                  "file");
}

TEST_F(WriteItTest, GivesTheNewFileTheUsualPermissions) {
    // The umask belongs to the whole process, so it is set to a known value and put back before
    // the check. A mode of 0666 less 022 gives 0644; a private 0600 temporary file moved into
    // place unchanged would fail.
    mode_t old = umask(022);
    WriteIt(input_, output_);
    umask(old);
    EXPECT_EQ(std::filesystem::status(output_).permissions(), std::filesystem::perms(0644));
}

TEST(ProposedOutputPath, ReplacesTheFileNamesExtensionOnly) {
    // Only the last dot of the file name counts: cat.large.non keeps .large, and the dot in
    // my.files belongs to a folder. A trailing dot is an empty extension, so "cat." does not
    // become "cat..tsq".
    const std::pair<const char*, const char*> cases[] = {
        {"/puzzles/cat.txt", "/puzzles/cat.tsq"},
        {"/puzzles/cat.large.non", "/puzzles/cat.large.tsq"},
        {"/puzzles/cat", "/puzzles/cat.tsq"},
        {"my.files/cat", "my.files/cat.tsq"},
        {"cat.", "cat.tsq"},
        {"CAT.TXT", "CAT.tsq"},
    };
    for (auto [input, proposed] : cases) EXPECT_EQ(ProposedOutputPath(input).string(), proposed);
}

TEST(TotalsMismatches, ReportEachDifferingColourInOrderAsTheBoxShowsIt) {
    Description w = testing::Read(
        "WIDTH 2\nHEIGHT 2\nCOLOUR B,0,0,0\nCOLOUR R,255,0,0\nCOLOUR G,0,255,0\n"
        "COLUMNS\nB120\nG3\nROWS\nB118,R4\nG3\n");
    std::vector<TotalsMismatch> mismatches = TotalsMismatches(w.squareTotals, w.puzzle);
    // B has 120 squares in the columns and 118 in the rows. R occurs only in the rows, so its
    // column total is 0, and G is left out because both sides give 3. Colours are numbered from 1
    // in the order declared.
    EXPECT_EQ(mismatches, (std::vector<TotalsMismatch>{{1, "B", 120, 118}, {2, "R", 0, 4}}));
    ASSERT_EQ(mismatches.size(), 2u);
    EXPECT_EQ(MismatchMessage(mismatches[0], "\r\n"),
              "Colour code 'B':\r\n       120 squares according to column hints\r\n       118 "
              "squares according to row hints");
    EXPECT_EQ(MismatchMessage(mismatches[1], "\n"),
              "Colour code 'R':\n         0 squares according to column hints\n         4 "
              "squares according to row hints");
}

// A repeated section replaces the hints before it, so only its own squares count.
TEST(TotalsMismatches, CompareTheHintsThatAreWritten) {
    // In the second case, adding both COLUMNS sections would give 2 against 1 and a false
    // mismatch. In the third, adding would give 1 against 1 and hide a real one, as the last
    // section alone gives 0.
    const std::pair<const char*, bool> cases[] = {
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\n2\nROWS\n2\n", true},
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nCOLUMNS\n1\nROWS\n1\n", true},
        {"WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nCOLUMNS\n0\nROWS\n1\n", false},
    };
    for (auto [description, agree] : cases) {
        EXPECT_EQ(
            CheckDescription(TextSource::FromText("t", description)).report.mismatches.empty(),
            agree)
            << description;
    }
}

// The box right-aligns each total in ten characters, a space standing for the sign of one of 0 or
// more, so that the widest totals still line up.
TEST(TotalsMismatches, RightAlignNumbersInTenCharacters) {
    const struct {
        int32_t columns;
        int32_t rows;
        const char* shown;
    } cases[] = {
        {-5, 0, "        -5 squares according to column hints\n         0 squares according"},
        {123456789, 2147483647,
         " 123456789 squares according to column hints\n2147483647 squares according"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MismatchMessage({1, "B", c.columns, c.rows}, "\n"),
                  std::string("Colour code 'B':\n") + c.shown + " to row hints");
    }
}

}  // namespace
}  // namespace hintloom
