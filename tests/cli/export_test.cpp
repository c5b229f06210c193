// export as a user runs it: a puzzle file back into a description that converts to its bytes.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

using ExportTest = testing::CliFolderTest;

TEST_F(ExportTest, WritesADescriptionBesideThePuzzleFileThatConvertsBackToIt) {
    ASSERT_EQ(Run({"convert", HINTLOOM_EXAMPLES "/strawberry.txt", "-o", At("berry.tsq")}).status,
              0);
    ProcessResult exported = Run({"export", At("berry.tsq"), "--to", "description"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out + exported.err, "");
    ASSERT_EQ(Run({"convert", At("berry.txt"), "-o", At("again.tsq")}).status, 0);
    EXPECT_EQ(ReadBytes(At("again.tsq")), ReadBytes(At("berry.tsq")));
}

TEST_F(ExportTest, NeverWritesOverItsInput) {
    WriteBytes(At("cat.txt"), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    ProcessResult refused = Run({"export", At("cat.txt"), "--to", "description"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("cat.txt") +
                               ": is the input itself; choose another name with -o OUTPUT\n");
    EXPECT_EQ(ReadBytes(At("cat.txt")), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"cat.txt"});
}

TEST_F(ExportTest, GivesStatus2ForUsageMistakes) {
    WriteBytes(At("cat.txt"), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    const std::vector<std::vector<std::string>> mistakes = {
        {"export", At("cat.txt")},
        {"export", At("cat.txt"), "--to", "xml"},
        {"export", "-", "--to", "description"},
    };
    for (const auto& args : mistakes) EXPECT_EQ(Run(args).status, 2) << args.back();
}

}  // namespace
}  // namespace hintloom
