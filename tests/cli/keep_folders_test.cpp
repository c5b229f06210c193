// A tree of inputs with repeated names written under --output-dir without losing one.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

// Two inputs that share the name p.txt are set up in different folders, each with a p.non exported
// beside it, and the program is run from above them with relative paths. One parameterised test
// takes each writing command through a flat output folder, where the names clash, and then through
// a mirrored one, where both outputs must exist and differ. A last test covers argument lists that
// are refused before anything is written.
class KeepFoldersTest : public testing::CliFolderTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(At("tree/a"));
        std::filesystem::create_directories(At("tree/b/c"));
        WriteBytes(At("tree/a/p.txt"), "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n");
        // Two cells wide where the other puzzle has one, so that the outputs of the two can be
        // told apart.
        WriteBytes(At("tree/b/c/p.txt"), "WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n0\nROWS\n1\n");
        for (const char* input : {"tree/a/p", "tree/b/c/p"}) {
            ASSERT_EQ(InFolder({"export", std::string(input) + ".txt", "--to", "non"}).status, 0);
        }
    }

    // Runs hintloom-cli with the test's folder as the current one, as a collection keeper would.
    ProcessResult InFolder(std::vector<std::string> args) {
        // After -c the shell takes the folder as $0 and the rest as "$@", which begins with the
        // program itself. The quotes keep arguments with spaces whole, and exec makes the
        // program's exit status the one returned.
        std::vector<std::string> command = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"",
                                            folder_.path().string(), HINTLOOM_CLI};
        command.insert(command.end(), args.begin(), args.end());
        return testing::RunProgram(command);
    }
};

struct MirrorCase {
    // Becomes the end of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char* name;
    std::vector<std::string> args;  // before the inputs
    const char* inputExtension;
    const char* outputExtension;
};

const MirrorCase kMirrorCases[] = {
    {"Convert", {"convert"}, ".txt", ".tsq"},
    {"Export", {"export", "--to", "xml"}, ".txt", ".xml"},
    {"Import", {"import"}, ".non", ".txt"},
    {"Render", {"render", "--format", "svg"}, ".txt", ".svg"},
};

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class; TestWithParam would bring a second one.
class MirrorTest : public KeepFoldersTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, WritesEachInputUnderItsOwnFolderAndRefusesTheClashWithout) {
    const MirrorCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The leading ./ on the second input must leave no trace in the mirror: its output is looked
    // for under out/new/tree/b/c.
    for (const char* input : {"tree/a/p", "./tree/b/c/p"})
        args.push_back(input + std::string(c.inputExtension));

    // Copied before the mirror's options are added, so both runs share the command and inputs and
    // differ only in how they place the outputs.
    std::vector<std::string> flat = args;
    flat.insert(flat.end(), {"--output-dir", "flat"});
    ProcessResult clash = InFolder(flat);
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("would write it; nothing was written"), std::string::npos)
        << clash.err;
    // For convert both inputs would become flat/p.tsq; not even the first may be written.
    EXPECT_FALSE(std::filesystem::exists(At("flat/p") + c.outputExtension));

    // A folder that is not there yet is made, as deep as the mirror needs.
    args.insert(args.end(), {"--output-dir", "out/new", "--keep-folders", "-j", "2"});
    ProcessResult kept = InFolder(args);
    ASSERT_EQ(kept.status, 0) << kept.err;
    std::string first = ReadBytes(At("out/new/tree/a/p") + c.outputExtension);
    std::string second = ReadBytes(At("out/new/tree/b/c/p") + c.outputExtension);
    EXPECT_FALSE(first.empty());
    // Equal bytes would mean that one input had been written in both places.
    EXPECT_NE(first, second);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MirrorTest, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeepFoldersTest, RefusesWhatItCannotMirror) {
    // Lies below the current folder, yet is refused because it is not given relative to it.
    const std::string absolute = At("tree/a/p.txt");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"convert", absolute, "--output-dir", "out", "--keep-folders"},
         "hintloom-cli: --keep-folders mirrors folders below the current one, and '" + absolute +
             "' is not; name it relative to the current folder, or run from a folder above it\n"},
        {{"render", "tree/../../p.txt", "--output-dir", "out", "--keep-folders"},
         "hintloom-cli: --keep-folders mirrors folders below the current one, and "
         "'tree/../../p.txt' is not; name it relative to the current folder, or run from a folder "
         "above it\n"},
        {{"export", "tree/a/p.txt", "--to", "g", "--keep-folders"},
         "hintloom-cli: --keep-folders mirrors the inputs' folders under --output-dir; name that "
         "folder\n"},
        {{"convert", "tree/a/p.txt", "-o", "x.tsq", "--output-dir", "out"},
         "hintloom-cli: -o and --output-dir both name where to write; give one of them\n"},
    };
    // These are usage mistakes with status 2, unlike the clash of names above, which gives 1. In
    // tree/../../p.txt the first .. returns to the current folder and the second leaves it.
    for (const Case& c : cases) {
        ProcessResult refused = InFolder(c.args);
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(refused.status, 2);
    }
    // A refusal comes before the output folder is made, so not even an empty one is left.
    EXPECT_FALSE(std::filesystem::exists(At("out")));
}

}  // namespace
}  // namespace hintloom
