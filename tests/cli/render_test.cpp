// render as a user runs it: the images it writes, its refusals, batches, and no display at all.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::EmptyGridDescription;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::RunProgram;
using testing::WriteBytes;

// Read while the program starts, before main runs, and placed ahead of kRefusals, which copies it:
// globals of one source file are initialized in the order they are written. The same goes for
// kContradiction.
const std::string kHeart = ReadBytes(HINTLOOM_EXAMPLES "/heart.txt");
// Each row and column wants one filled square, and both diagonals of the 2 x 2 grid give that, so
// there are exactly two pictures.
const std::string kTwoPictures = "WIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n1\n1\n";
// Column 1 wants both its squares filled, while row 1 wants none. The totals agree, 2 by columns
// and 2 by rows, so adding up the hints does not show the contradiction; the lines have to be
// crossed.
const std::string kContradiction = "WIDTH 2\nHEIGHT 2\nCOLUMNS\n2\n0\nROWS\n0\n2\n";

// Compares the eight signature bytes at the start and nothing after them, so a true result does
// not say that the image decodes.
bool IsPng(const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

// A PNG's width and height, from its header.
std::pair<int, int> PngSize(const std::string& png) {
    // Reads four bytes, the most significant first: 0, 0, 1, 44 gives 1 * 256 + 44 = 300. The cast
    // to unsigned char keeps bytes of 128 and above from counting as negative where char is
    // signed.
    auto at = [&](size_t offset) {
        int value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = value * 256 + static_cast<unsigned char>(png[offset + k]);
        return value;
    };
    // The signature takes 8 bytes, then the header chunk's length and type take 4 each, so the
    // width starts at 16 and the height at 20. The string must hold at least 24 bytes, since
    // operator[] does not check.
    return {at(16), at(20)};
}

// The arguments leave out the program's name. The message is compared with the start of the error
// text, so whatever follows it is left open.
struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

// Mistakes found before anything is read or Qt started, in this process.
TEST(RenderUsage, GivesStatus2AndSaysWhatIsWrong) {
    const UsageCase cases[] = {
        {{"render", "a.txt", "-o", "a.jpg"},
         "hintloom-cli: a.jpg: render writes PNG, SVG and PDF files, so name one ending in .png, "
         ".svg or .pdf, or choose with --format png|svg|pdf\n"},
        {{"render", "a.txt", "b.txt", "-o", "x.png"},
         "hintloom-cli: -o names one image, but 2 inputs were given; end it with / to name a "
         "folder, or use --output-dir\n"},
        {{"render", "-"},
         "hintloom-cli: reading standard input needs -o OUTPUT to name the image\n"},
        {{"render", "a.txt", "-o", "a.pdf", "--cell", "30"},
         "hintloom-cli: --cell and --size measure a PNG or SVG; a PDF is scaled to its page\n"},
        {{"render", "a.txt", "-o", "a.svg", "--page", "letter"},
         "hintloom-cli: --page chooses the paper of a PDF only\n"},
        {{"render", "a.txt", "-o", "a.png", "--output-dir", "out"},
         "hintloom-cli: -o and --output-dir both name where to write; give one of them\n"},
        {{"render", "a.txt", "--solution", "--stuck"},
         "hintloom-cli: --solution excludes --stuck\n"},
        {{"render", "a.txt", "--cell", "30", "--size", "100"},
         "hintloom-cli: --cell excludes --size\n"},
        {{"render", "a.txt", "--size", "0"},
         "hintloom-cli: --size: Value 0 not in range 1 to 16384\n"},
        {{"render", "a.txt", "-o", "a.svg", "--pages", "auto"},
         "hintloom-cli: --pages spreads a PDF over pages; a PNG or SVG has none\n"},
        {{"render", "a.txt", "--time-limit", "5"},
         "hintloom-cli: --time-limit bounds the solving that --solution or --stuck asks for\n"},
        {{"render", "a.txt", "--solution", "--time-limit", "0"},
         "hintloom-cli: --time-limit: 0 is not a number of seconds above 0\n"},
    };
    // RunCli is called directly with string streams, so the named inputs need not exist: each case
    // must end at the check of its arguments.
    for (const auto& [args, message] : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(args, out, err), kExitUsage) << message;
        EXPECT_TRUE(err.str().starts_with(message)) << err.str();
        // A refusal belongs on the error stream alone, so that a script reading standard output
        // gets nothing.
        EXPECT_EQ(out.str(), "");
    }
}

using RenderTest = testing::CliFolderTest;

// No display of any kind, and a desktop's platform setting that would need one.
TEST_F(RenderTest, DrawsWithoutAnyDisplay) {
    WriteBytes(At("heart.txt"), kHeart);
    // The empty string stands for no platform setting at all, and "xcb" for the setting a desktop
    // session might pass on.
    for (const char* platform : {"", "xcb"}) {
        // env drops the three variables the test's own session may have set, so the outcome does
        // not depend on where the tests run.
        std::vector<std::string> args = {"/usr/bin/env",    "-u", "DISPLAY",        "-u",
                                         "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
        // The assignment has to stand after the -u options and before the program, since env takes
        // the first word that is neither as the command to run.
        if (*platform) args.push_back(std::string("QT_QPA_PLATFORM=") + platform);
        for (const char* part : {HINTLOOM_CLI, "render", "--solution"}) args.push_back(part);
        args.push_back(At("heart.txt"));
        args.push_back("-o");
        args.push_back(At("heart.png"));
        ProcessResult drawn = RunProgram(args);
        EXPECT_EQ(drawn.status, 0) << platform;
        // Both streams must be empty, which also catches warnings that Qt itself would print about
        // a missing display.
        EXPECT_EQ(drawn.out + drawn.err, "") << platform;
        EXPECT_TRUE(IsPng(ReadBytes(At("heart.png")))) << platform;
        // Without this the second round could find the image of the first and pass without having
        // drawn one.
        std::filesystem::remove(At("heart.png"));
    }
}

TEST_F(RenderTest, TakesTheFormatFromTheExtensionUnlessToldAndFitsAThumbnail) {
    WriteBytes(At("heart.txt"), kHeart);
    // The capitals show that the extension is matched whatever its case.
    ASSERT_EQ(Run({"render", At("heart.txt"), "-o", At("heart.SVG")}).status, 0);
    EXPECT_TRUE(ReadBytes(At("heart.SVG")).starts_with("<?xml"));
    ASSERT_EQ(Run({"render", At("heart.txt"), "-o", At("heart.pdf")}).status, 0);
    EXPECT_TRUE(ReadBytes(At("heart.pdf")).starts_with("%PDF-"));
    // "thumb" has no extension to go by, so --format alone decides.
    ProcessResult thumbnail =
        Run({"render", At("heart.txt"), "-o", At("thumb"), "--format", "png", "--size", "64"});
    ASSERT_EQ(thumbnail.status, 0) << thumbnail.err;
    std::string png = ReadBytes(At("thumb"));
    ASSERT_TRUE(IsPng(png));
    auto [width, height] = PngSize(png);
    // --size bounds the longer side, and the sheet is scaled to meet it exactly; the shorter side
    // may come out smaller.
    EXPECT_EQ(std::max(width, height), 64);
    // With no -o the image goes beside its input, the extension replaced: heart.txt gives
    // heart.png.
    ASSERT_EQ(Run({"render", At("heart.txt")}).status, 0);
    EXPECT_TRUE(IsPng(ReadBytes(At("heart.png"))));
}

// Captions say what the grid shows; they are text in an SVG.
TEST_F(RenderTest, CaptionsTheFirstOfSeveralPicturesAndTheSquaresLineLogicLeavesOpen) {
    WriteBytes(At("two.txt"), kTwoPictures);
    ASSERT_EQ(Run({"render", At("two.txt"), "--solution", "-o", At("solution.svg")}).status, 0);
    // The > and < around the caption tie it to the whole text of an SVG element, so extra words at
    // either end would fail. The two diagonals disagree in all four squares, hence 4 ambiguous
    // ones, the first at row 1, column 1.
    EXPECT_NE(ReadBytes(At("solution.svg"))
                  .find(">one of at least two pictures; they first differ at row 1, column 1; "
                        "4 ambiguous squares outlined<"),
              std::string::npos);
    // A single 1 in a line of two squares fits in either, so no line settles a square by itself
    // and all 4 stay open.
    ASSERT_EQ(Run({"render", At("two.txt"), "--stuck", "-o", At("stuck.svg")}).status, 0);
    EXPECT_NE(ReadBytes(At("stuck.svg")).find(">line logic leaves 4 of 4 squares open<"),
              std::string::npos);
}

// Where line logic meets a contradiction, the grid as it then was, the lines that contradict each
// other marked with their clues highlighted.
TEST_F(RenderTest, DrawsWhereLineLogicMeetsAContradiction) {
    WriteBytes(At("none.txt"), kContradiction);
    ProcessResult drawn = Run({"render", At("none.txt"), "--stuck", "-o", At("stuck.svg")});
    // With --stuck a contradiction is a result to draw, not a failure, so the status is 0 and
    // nothing is reported.
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.err, "");
    const std::string svg = ReadBytes(At("stuck.svg"));
    EXPECT_NE(svg.find(">line logic meets a contradiction: the 2 marked lines contradict each "
                       "other<"),
              std::string::npos);
    EXPECT_NE(svg.find("#ffd6d6"), std::string::npos);
    // --time-limit is accepted next to --stuck, though the usage cases above refuse it when no
    // solving is asked for.
    ASSERT_EQ(
        Run({"render", At("none.txt"), "--stuck", "--time-limit", "5", "-o", At("s.png")}).status,
        0);
    EXPECT_TRUE(IsPng(ReadBytes(At("s.png"))));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
struct RefusalCase {
    const char* name;
    std::string description;
    std::vector<std::string> options;
    std::string reason;  // after "hintloom-cli: FILE: "
};

// The refusals follow from small sums. A row of 1,1 needs 1 + 1 + 1 = 3 squares but has 2, so
// there is not even a grid to show. 9000 cells at 2 pixels are 18000, over 16384. If 33 pixels
// just give 2 a cell, the sheet is about 16.5 cells a side, and 20 / 16.5 is about 1.2.
const RefusalCase kRefusals[] = {
    {"NoSolution",
     kContradiction,
     {"--solution"},
     "no picture: the hints contradict each other, so there is no solution to draw"},
    {"NoLineLogicGrid",
     "WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n1\nROWS\n1,1\n",
     {"--stuck"},
     "line logic finds that the hints contradict each other, so there is no grid to draw"},
    {"TooLargeToDraw",
     EmptyGridDescription(9000, 1),
     {},
     "a 9000 x 1 puzzle is too large to draw legibly: at 2 pixels a cell, the least to tell "
     "cells apart, its sheet would be more than 16384 pixels a side"},
    {"ThumbnailTooSmall",
     kHeart,
     {"--size", "20"},
     "an image at most 20 pixels a side leaves 1.2 pixels a cell of this 10 x 10 puzzle, under "
     "the 2 a cell needs to be legible; it takes 33 at least"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Failures then show the short name instead of the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// The base already is a test fixture, so the parameter comes in through WithParamInterface, which
// supplies GetParam.
class RenderRefusalTest : public RenderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenderRefusalTest, SaysWhyAndKeepsTheOldImage) {
    WriteBytes(At("p.txt"), GetParam().description);
    WriteBytes(At("p.png"), "old");
    std::vector<std::string> args = {"render", At("p.txt"), "-o", At("p.png")};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    ProcessResult refused = Run(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("p.txt") + ": " + GetParam().reason + "\n");
    EXPECT_EQ(ReadBytes(At("p.png")), "old");
    // The exact set of names also rules out a temporary or half-written file left in the folder.
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"p.txt", "p.png"}));
}

// The last argument names each test after its case rather than by its index, so adding a row does
// not rename the others.
INSTANTIATE_TEST_SUITE_P(Render, RenderRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// Too fine a sheet is still drawn, with a warning that names the paper to print it on.
TEST_F(RenderTest, WarnsOfAPdfTooFineForItsPaper) {
    WriteBytes(At("p.txt"), EmptyGridDescription(60, 60));
    // The sheet is written despite the warning. A4 gives 2.8 mm, under the 4 mm wanted, and A3
    // gives 4.2 mm, so A3 is the paper named; choosing it below silences the warning.
    ProcessResult fine = Run({"render", At("p.txt"), "-o", At("p.pdf")});
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.err, "hintloom-cli: " + At("p.txt") +
                            ": warning: on A4 a cell prints at 2.8 mm, under the 4 mm a pencil "
                            "needs; A3 prints it at 4.2 mm\n");
    EXPECT_TRUE(ReadBytes(At("p.pdf")).starts_with("%PDF-"));
    EXPECT_EQ(Run({"render", At("p.txt"), "-o", At("p.pdf"), "--page", "a3"}).err, "");
}

TEST_F(RenderTest, NeverWritesOverItsInput) {
    WriteBytes(At("heart.txt"), kHeart);
    // --format png is needed to get this far: a name ending in .txt tells no image format and
    // would be refused as a usage mistake first.
    ProcessResult refused =
        Run({"render", At("heart.txt"), "--format", "png", "-o", At("heart.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("heart.txt") +
                               ": is the input itself; choose another name with -o OUTPUT\n");
    EXPECT_EQ(ReadBytes(At("heart.txt")), kHeart);
}

// A puzzle file is told by its content and draws as its description does, title and all.
TEST_F(RenderTest, DrawsAPuzzleFileAsItsDescription) {
    WriteBytes(At("strawberry.txt"), ReadBytes(HINTLOOM_EXAMPLES "/strawberry.txt"));
    // The name does not end in .tsq, so only the content can tell that this is a puzzle file.
    ASSERT_EQ(Run({"convert", At("strawberry.txt"), "-o", At("puzzle.txt.copy")}).status, 0);
    ASSERT_EQ(Run({"render", At("strawberry.txt"), At("puzzle.txt.copy"), "--output-dir",
                   folder_.path().string()})
                  .status,
              0);
    // Only the last extension is replaced, so puzzle.txt.copy gives puzzle.txt.png and the two
    // images do not collide.
    EXPECT_EQ(ReadBytes(At("puzzle.txt.png")), ReadBytes(At("strawberry.png")));
}

// Each input's image goes into the folder; reports come in input order, and an input that fails
// leaves its old image as it was.
TEST_F(RenderTest, DrawsABatchInParallelAndReportsInInputOrder) {
    std::filesystem::create_directory(At("out"));
    WriteBytes(At("a.txt"), kHeart);
    WriteBytes(At("b.txt"), kContradiction);
    WriteBytes(At("c.txt"), kTwoPictures);
    // The bad number stands on the second line, which is the 2 in the expected "d.txt:2:".
    WriteBytes(At("d.txt"), "WIDTH 1\nHEIGHT x\n");
    WriteBytes(At("out/b.png"), "old");
    for (const std::string& place : {std::string("--output-dir"), std::string("-o")}) {
        std::vector<std::string> args = {"render",    "--solution", "-j",        "4",
                                         At("a.txt"), At("b.txt"),  At("c.txt"), At("d.txt")};
        args.push_back(place);
        // The slash at the end makes -o name a folder; without it, -o names one image and four
        // inputs would be refused.
        args.push_back(place == "-o" ? At("out/") : At("out"));
        ProcessResult batch = Run(args);
        EXPECT_EQ(batch.status, 1) << place;
        // b comes before d though four jobs run at once. c has two pictures, yet one of them can
        // be drawn, so it is not reported.
        EXPECT_EQ(batch.err, "hintloom-cli: " + At("b.txt") +
                                 ": no picture: the hints contradict each other, so there is no "
                                 "solution to draw\nhintloom-cli: " +
                                 At("d.txt") + ":2: HEIGHT needs a number: 'x' is not a number\n")
            << place;
        EXPECT_TRUE(IsPng(ReadBytes(At("out/a.png")))) << place;
        EXPECT_TRUE(IsPng(ReadBytes(At("out/c.png")))) << place;
        EXPECT_EQ(ReadBytes(At("out/b.png")), "old") << place;
        EXPECT_FALSE(std::filesystem::exists(At("out/d.png"))) << place;
    }
}

// Drawing in many threads at once must give the very bytes that one thread gives.
TEST_F(RenderTest, DrawsTheSameBytesInParallelAsOneAtATime) {
    std::vector<std::string> inputs;
    for (int k = 0; k < 16; ++k) {
        std::string name = At("p" + std::to_string(k) + ".txt");
        // Two different puzzles take turns, so neighbouring jobs draw different things and any
        // state shared between threads has a chance to show.
        WriteBytes(name, k % 2 ? kHeart : ReadBytes(HINTLOOM_EXAMPLES "/strawberry.txt"));
        inputs.push_back(name);
    }
    for (const char* format : {"png", "svg"}) {
        // Maps the number of jobs to the images it gave, and those from file name to bytes. The
        // names match between runs because each run has its own folder, such as png1 and png8.
        std::map<std::string, std::map<std::string, std::string>> images;
        for (const char* jobs : {"1", "8"}) {
            std::string folder = At(std::string(format) + jobs);
            std::filesystem::create_directory(folder);
            std::vector<std::string> args = {"render", "--stuck", "--format",     format,
                                             "-j",     jobs,      "--output-dir", folder};
            args.insert(args.end(), inputs.begin(), inputs.end());
            ASSERT_EQ(Run(args).status, 0);
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                images[jobs][entry.path().filename().string()] = ReadBytes(entry.path());
            }
        }
        // Two empty maps would be equal too, so the count is checked first.
        EXPECT_EQ(images["1"].size(), inputs.size()) << format;
        // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of all the
        // images.
        EXPECT_TRUE(images["1"] == images["8"]) << format;
    }
}

}  // namespace
}  // namespace hintloom
