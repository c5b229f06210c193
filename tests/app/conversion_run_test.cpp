/*
 * Runs the load handler from the first dialog to the written file, with FakeDesktop giving the
 * answers a user would. Each test puts its input into a temporary folder, calls Run with one
 * answer for each expected dialog, and then looks at the exit status, the recorded dialogs and
 * boxes, and the files left behind. Converted output is compared byte for byte with the golden
 * files.
 */
#include <gtest/gtest.h>

#include "app/dialog_settings.h"
#include "app/hintloom.h"
#include "app/ofn_flags.h"
#include "conversion/write_it.h"
#include "fake_desktop.h"
#include "run_support.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::Box;
using testing::BoxKind;
using testing::FakeDesktop;
using testing::QPath;

const QString kCancel;  // an empty answer cancels the dialog

// Each Run replaces the desktop, so requests() and boxes() tell of the latest run alone, and both
// need a Run before them because desktop_ is empty until then. The folder stays the same for the
// whole test.
class ConversionRunTest : public ::testing::Test {
  protected:
    // Runs the load handler with the dialogs answered in turn; returns the exit status.
    int Run(QStringList answers, QString description = {}) {
        desktop_.emplace(std::move(answers));
        Hintloom form(*desktop_, std::move(description));
        return form.Form_Load();
    }
    const std::vector<FileDialogRequest>& requests() const { return desktop_->requests; }
    const std::vector<Box>& boxes() const { return desktop_->boxes; }

    fs::path Description(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        testing::WriteBytes(path, bytes);
        return path;
    }

    testing::TempFolder folder_;

  private:
    std::optional<FakeDesktop> desktop_;
};

TEST_F(ConversionRunTest, CancelInOpenEndsAtOnce) {
    // One answer is enough: if a Save dialog followed, the fake would find no answer left and fail
    // the test.
    EXPECT_EQ(Run({kCancel}), 0);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConversionRunTest, CancelInSaveWritesNothing) {
    // The input is one that converts, so a missing output can only come from the cancel.
    const fs::path in =
        Description("cat.txt", testing::ReadBytes(testing::kGoldenFolder / "small.txt"));
    EXPECT_EQ(Run({QPath(in), kCancel}), 0);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_TRUE(boxes().empty());
    // Listing the whole folder catches an output under any name, not just the expected one.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"cat.txt"});
}

// Open takes only a file that exists; Save proposes the name, asks before it replaces a file, and
// both refuse a folder that does not exist.
TEST_F(ConversionRunTest, HandsEachDialogItsFilterBehaviourAndProposedName) {
    fs::create_directory(folder_ / "my.files");
    // Both the folder and the file name hold extra dots. Only the last extension of the name may
    // change: cat.large.non gives cat.large.tsq, and my.files stays as it is. The file is empty,
    // and the run still has to reach the Save dialog.
    const fs::path in = Description("my.files/cat.large.non", "");
    Run({QPath(in), kCancel});
    ASSERT_EQ(requests().size(), 2u);
    const FileDialogRequest& open = requests()[0];
    const FileDialogRequest& save = requests()[1];
    EXPECT_EQ(open.kind, DialogKind::Open);
    EXPECT_EQ(open.filter, "Text files (*.txt;*.non)|*.txt;*.non|All files (*.*)|*.*");
    EXPECT_EQ(open.fileName, "");
    // The flags are checked by the behaviour they lead to, which is what the user meets.
    DialogBehaviour opening = BehaviourFor(open.flags);
    EXPECT_EQ(opening.fileMode, QFileDialog::ExistingFile);
    EXPECT_FALSE(opening.confirmOverwrite);
    EXPECT_TRUE(opening.folderMustExist);

    EXPECT_EQ(save.kind, DialogKind::Save);
    EXPECT_EQ(save.filter, "TSQ files (*.tsq)|*.tsq|All files (*.*)|*.*");
    EXPECT_EQ(save.fileName, QPath(folder_ / "my.files/cat.large.tsq"));
    DialogBehaviour saving = BehaviourFor(save.flags);
    EXPECT_EQ(saving.fileMode, QFileDialog::AnyFile);
    EXPECT_TRUE(saving.confirmOverwrite);
    EXPECT_TRUE(saving.folderMustExist);
}

// What a file manager's "Open with" starts: the Save dialog at once, as it comes after Open.
TEST_F(ConversionRunTest, DescriptionFromTheCommandLineGoesStraightToSave) {
    const fs::path in =
        Description("small.txt", testing::ReadBytes(testing::kGoldenFolder / "small.txt"));
    // The single answer is meant for Save. An Open dialog would use it up and leave Save without
    // one, which fails the test.
    EXPECT_EQ(Run({QPath(folder_ / "chosen.tsq")}, QPath(in)), 0);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].kind, DialogKind::Save);
    // The proposed name comes from the input, while the output goes to the name chosen in the
    // dialog.
    EXPECT_EQ(requests()[0].fileName, QPath(folder_ / "small.tsq"));
    EXPECT_EQ(requests()[0].flags, OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(testing::ReadBytes(folder_ / "chosen.tsq"),
              testing::ReadBytes(testing::kGoldenFolder / "small.tsq"));
}

TEST_F(ConversionRunTest, ConsistentDescriptionConvertsWithoutABoxUnderTheChosenName) {
    const fs::path in =
        Description("small.txt", testing::ReadBytes(testing::kGoldenFolder / "small.txt"));
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "plain")}), 0);
    EXPECT_TRUE(boxes().empty());
    // The name was chosen without an extension, and none is added.
    EXPECT_EQ(testing::ReadBytes(folder_ / "plain"),
              testing::ReadBytes(testing::kGoldenFolder / "small.tsq"));
}

TEST_F(ConversionRunTest, MismatchesGiveOneBoxEachInColourOrder) {
    // The columns ask for 2 squares of B and the rows for 3; for R it is 1 and 2. Both colours
    // disagree, so two boxes are due, B first.
    const fs::path in = Description("mixed.non", testing::kMismatchedDescription);
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "mixed.tsq")}), 0);
    const std::vector<Box> expected = {{BoxKind::Message, testing::kMismatchOfB},
                                       {BoxKind::Message, testing::kMismatchOfR}};
    EXPECT_EQ(boxes(), expected);
    // A mismatch is only reported: the status is 0 and the puzzle file is written all the same.
    EXPECT_TRUE(fs::exists(folder_ / "mixed.tsq"));
}

TEST_F(ConversionRunTest, BrokenDescriptionShowsItsFailureAndKeepsTheOldOutput) {
    const fs::path in = Description("broken.txt", testing::kBrokenDescription);
    const fs::path out = Description("broken.tsq", "old puzzle");
    // The expected text is taken from a direct conversion of the same input, so the box has to
    // show exactly that failure. It aims at another output to leave the old file alone.
    const std::string failure =
        testing::FailureText([&] { WriteIt(in, folder_ / "elsewhere.tsq"); });
    EXPECT_EQ(Run({QPath(in), QPath(out)}), 1);
    EXPECT_EQ(boxes(), std::vector<Box>({{BoxKind::Warning, QString::fromStdString(failure)}}));
    EXPECT_TRUE(failure.starts_with(in.string() + ":2: ")) << failure;
    // The old bytes must survive, so a conversion that fails may not have emptied or replaced the
    // output.
    EXPECT_EQ(testing::ReadBytes(out), "old puzzle");
}

// The box gives what hintloom-cli prints: the warnings before the failure, then the failure.
TEST_F(ConversionRunTest, AFailureBoxShowsTheWarningsBeforeItFirst) {
    const fs::path in = Description(
        "typo.txt", "WIDTH 1\nHEIGHT 1\nCOLOUR R,1,1,1\nCOLUOR G,0,9,0\nCOLUMNS\nG1\nROWS\n1\n");
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "typo.tsq")}), 1);
    const QString expected =
        QPath(in) +
        QStringLiteral(":4: warning: 'COLUOR' is not a keyword (did you mean COLOUR?)\n") +
        QPath(in) +
        QStringLiteral(
            ":6: column 1: the run 'G1' starts with no defined colour code, and 'G1' is not a "
            "number; the only code defined is R");
    // Both messages share one box, split by a line break, and its kind is that of a failure.
    EXPECT_EQ(boxes(), std::vector<Box>({{BoxKind::Warning, expected}}));
    EXPECT_FALSE(fs::exists(folder_ / "typo.tsq"));
}

// A box with a megabyte of text takes the desktop many seconds to lay out, and clips it anyway.
TEST_F(ConversionRunTest, AHugeTokenMakesAShortBox) {
    const std::string huge(900'000, 'Q');
    const fs::path in =
        Description("huge.txt", "WIDTH 1\nHEIGHT 1\nCOLUMNS\n" + huge + "\nROWS\n1\n");
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "huge.tsq")}), 1);
    // The token of 900,000 letters is cut to 40 and three dots. It is quoted once only: the second
    // half says "is not a number" without the token, unlike the message for the short run G1.
    const QString expected = QPath(in) + QStringLiteral(":4: column 1: the run '") +
                             QString(40, u'Q') +
                             QStringLiteral(
                                 "...' starts with no defined colour code, and is not "
                                 "a number");
    EXPECT_EQ(boxes(), std::vector<Box>({{BoxKind::Warning, expected}}));
}

TEST_F(ConversionRunTest, InputChosenAsOutputIsRefusedInABox) {
    const std::string description = testing::ReadBytes(testing::kGoldenFolder / "small.txt");
    const fs::path in = Description("small.txt", description);
    // The same path answers both dialogs. The refusal has to come before anything is written,
    // since the input would be lost otherwise.
    EXPECT_EQ(Run({QPath(in), QPath(in)}), 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Warning);
    EXPECT_EQ(testing::ReadBytes(in), description);
}

}  // namespace
}  // namespace hintloom
