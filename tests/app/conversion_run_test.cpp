#include <gtest/gtest.h>

#include "app/hintloom.h"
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

class ConversionRunTest : public ::testing::Test {
  protected:
    // Runs the load handler with the dialogs answered in turn; returns the exit status.
    int Run(QStringList answers) {
        desktop_.emplace(std::move(answers));
        Hintloom form(*desktop_);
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
    EXPECT_EQ(Run({kCancel}), 0);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConversionRunTest, CancelInSaveWritesNothing) {
    const fs::path in =
        Description("cat.txt", testing::ReadBytes(testing::kGoldenFolder / "small.txt"));
    EXPECT_EQ(Run({QPath(in), kCancel}), 0);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"cat.txt"});
}

TEST_F(ConversionRunTest, HandsEachDialogItsFilterFlagsAndProposedName) {
    fs::create_directory(folder_ / "my.files");
    const fs::path in = Description("my.files/cat.large.non", "");
    Run({QPath(in), kCancel});
    const std::vector<FileDialogRequest> expected = {
        {DialogKind::Open, "Text files (*.txt;*.non)|*.txt;*.non|All files (*.*)|*.*", 0x81800, ""},
        {DialogKind::Save, "TSQ files (*.tsq)|*.tsq|All files (*.*)|*.*", 0x80802,
         QPath(folder_ / "my.files/cat.large.tsq")},
    };
    EXPECT_EQ(requests(), expected);
}

TEST_F(ConversionRunTest, ConsistentDescriptionConvertsWithoutABoxUnderTheChosenName) {
    const fs::path in =
        Description("small.txt", testing::ReadBytes(testing::kGoldenFolder / "small.txt"));
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "plain")}), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(testing::ReadBytes(folder_ / "plain"),
              testing::ReadBytes(testing::kGoldenFolder / "small.tsq"));
}

TEST_F(ConversionRunTest, MismatchesGiveOneBoxEachInColourOrder) {
    const fs::path in = Description("mixed.non", testing::kMismatchedDescription);
    EXPECT_EQ(Run({QPath(in), QPath(folder_ / "mixed.tsq")}), 0);
    const std::vector<Box> expected = {{BoxKind::Message, testing::kMismatchOfB},
                                       {BoxKind::Message, testing::kMismatchOfR}};
    EXPECT_EQ(boxes(), expected);
    EXPECT_TRUE(fs::exists(folder_ / "mixed.tsq"));
}

TEST_F(ConversionRunTest, BrokenDescriptionShowsItsFailureAndKeepsTheOldOutput) {
    const fs::path in = Description("broken.txt", testing::kBrokenDescription);
    const fs::path out = Description("broken.tsq", "old puzzle");
    const std::string failure =
        testing::FailureText([&] { WriteIt(in, folder_ / "elsewhere.tsq"); });
    EXPECT_EQ(Run({QPath(in), QPath(out)}), 1);
    EXPECT_EQ(boxes(), std::vector<Box>({{BoxKind::Warning, QString::fromStdString(failure)}}));
    EXPECT_TRUE(failure.starts_with(in.string() + ":2: ")) << failure;
    EXPECT_EQ(testing::ReadBytes(out), "old puzzle");
}

TEST_F(ConversionRunTest, InputChosenAsOutputIsRefusedInABox) {
    const std::string description = testing::ReadBytes(testing::kGoldenFolder / "small.txt");
    const fs::path in = Description("small.txt", description);
    EXPECT_EQ(Run({QPath(in), QPath(in)}), 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Warning);
    EXPECT_EQ(testing::ReadBytes(in), description);
}

}  // namespace
}  // namespace hintloom
