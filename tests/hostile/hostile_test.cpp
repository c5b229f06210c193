// Whatever file an author hands over, each front end ends in one clear error or a correct puzzle
// file, and any older output is left byte for byte with nothing beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "formats/tsq/record.h"
#include "front_ends.h"
#include "support/puzzle_bytes.h"
#include "support/test_support.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The golden small puzzle, with LF line ends.
const std::string kDescription = "TITLE T\nNUMBER 1\nWIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n0\nROWS\n1\n";
const std::string kOlderPuzzle = "an older puzzle file, to be kept byte for byte";
// The largest value of a signed 16-bit count.
constexpr int kMaxColumns = 32767;
constexpr size_t kLongLineBytes = 200'000'000;

// Where a case lays out its files: a valid description and an older puzzle file beside it.
struct Scene {
    fs::path folder;
    fs::path input;
    fs::path output;
};

struct HostileCase {
    const char* name;
    void (*arrange)(Scene&);
    Restriction restriction;
    const char* error;  // part of the one error expected, or nullptr when a file is to be written
    // Must be set whenever `error` is nullptr, since the test then calls it without a check.
    void (*checkWritten)(const std::string& bytes) = nullptr;
    // Compared from the end of the input's path onwards, so it has to begin with the ':' that
    // follows the path.
    const char* earlierWarning = nullptr;  // part of the one warning expected before the error
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

// Large inputs are written once and run through both front ends.
fs::path SharedInput(const std::string& name, std::string (*make)()) {
    // Made on the first call and kept until the process ends, outside each test's own folder, so
    // Snapshot does not cover these inputs.
    static TempFolder folder;
    fs::path path = folder / name;
    // The second front end finds the file and skips `make`. The name alone identifies the content,
    // so two cases with different text need different names.
    if (!fs::exists(path)) WriteBytes(path, make());
    return path;
}

std::string LongLineDescription() {
    return "WIDTH 1\rHEIGHT 1\rCOLUMNS\r1\rROWS\r1\rTITLE " + std::string(kLongLineBytes, 'x');
}

// Every column one square; the row spells the same 32767 squares in runs of at most 255.
std::string WideDescription() {
    std::string text = "WIDTH " + std::to_string(kMaxColumns) + "\nHEIGHT 1\nCOLUMNS\n";
    for (int column = 0; column < kMaxColumns; ++column) text += "1\n";
    text += "ROWS\n";
    // 32767 / 255 gives 128 full runs, and 32767 % 255 leaves 127 for the last: 128 * 255 + 127 =
    // 32767. The remainder is not 0, so the list can end in it without a trailing comma.
    for (int run = 0; run < kMaxColumns / 255; ++run) text += "255, ";
    return text + std::to_string(kMaxColumns % 255) + "\n";
}

std::string WidePuzzle() {
    std::string bytes = Text(std::string(kPuzzleFileHeader)) + Text("") + Text("") +
                        Int16(kMaxColumns) + Int16(1) + Int16(1) + std::string(28, '\0');
    bytes += Int16(1) + Int32(kMaxColumns) + Int32(0);
    for (int column = 0; column < kMaxColumns; ++column) bytes += Text("\x01\x01");
    std::string row;
    // Each run is a byte 1 and a length byte, so 255 (0xFF) is the longest one pair can hold, and
    // the row needs 129 pairs.
    for (int run = 0; run < kMaxColumns / 255; ++run) row += "\x01\xFF";
    row += "\x01"s + static_cast<char>(kMaxColumns % 255);
    bytes += Int16(1) + Int32(1) + Int32(0) + Text(row);
    bytes += "\xFF\xFF" + Int16(2) + Int32(kMaxColumns) + Int32(0) + Int32(1) + Int32(0);
    return bytes + std::string(kMaxColumns, '\xFF') + Int32(0) + std::string(16, '\0');
}

std::string Garbage() {
    std::mt19937 random(5);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void ExpectWidePuzzle(const std::string& bytes) {
    std::string expected = WidePuzzle();
    // With both ends given, the walk stops at the shorter string, so a cut-off file reports its
    // own length as the first difference. EXPECT_TRUE keeps some 164,000 bytes of each string out
    // of the failure message.
    auto differ = std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end());
    EXPECT_TRUE(bytes == expected) << "sizes " << bytes.size() << " and " << expected.size()
                                   << ", first difference at " << differ.first - bytes.begin();
}

void ExpectSmallPuzzle(const std::string& bytes) {
    EXPECT_EQ(bytes, ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq"));
}

void ExpectNulInTitle(const std::string& bytes) {
    // The title field starts at byte 27: a two-byte length, low byte first, then the text. The
    // length must be 3, not 1, which shows the title was not cut at its NUL; the `s` suffixes keep
    // the NULs in these literals.
    EXPECT_EQ(bytes.substr(27, 5), "\x03\x00"s + "a\0b"s);
}

// Each `arrange` runs after the valid description and the older puzzle are in place, so a case
// changes just what makes it hostile.
const HostileCase kCases[] = {
    {"MissingInput", [](Scene& s) { s.input = s.folder / "absent.txt"; }, Restriction::None,
     "cannot open: No such file or directory"},
    {"FolderAsInput",
     [](Scene& s) {
         s.input = s.folder / "folder.txt";
         fs::create_directory(s.input);
     },
     Restriction::None, "is a folder; name the files in it instead"},
    {"InputWithoutReadPermission", [](Scene& s) { fs::permissions(s.input, fs::perms::none); },
     Restriction::PermissionBits, "cannot open: Permission denied"},
    {"NamedPipeThatNothingWritesTo",
     [](Scene& s) {
         s.input = s.folder / "pipe.txt";
         // Opening a pipe for reading normally blocks until something opens it for writing, so a
         // front end that did so would hang here. ASSERT_EQ returns from this lambda only; the
         // test itself goes on.
         ASSERT_EQ(mkfifo(s.input.c_str(), 0600), 0);
     },
     Restriction::None, "is a named pipe, and nothing wrote to it"},
    {"InputFailingOnRead", [](Scene& s) { s.input = "/proc/self/mem"; }, Restriction::None,
     "cannot read: Input/output error"},
    {"BinaryGarbage", [](Scene& s) { WriteBytes(s.input, Garbage()); }, Restriction::None,
     "there is no WIDTH line"},
    {"OnlyNulBytes", [](Scene& s) { WriteBytes(s.input, std::string(4096, '\0')); },
     Restriction::None, "there is no WIDTH line"},
    {"NulInsideARun",
     [](Scene& s) { WriteBytes(s.input, "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\0\nROWS\n1\n"s); },
     Restriction::None, ":4: column 1: the run '1\\x00' starts with no defined colour code"},
    {"NulInsideTheTitle",
     [](Scene& s) { WriteBytes(s.input, "TITLE a\0b\nWIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n"s); },
     Restriction::None, nullptr, ExpectNulInTitle},
    {"LineOf200MB", [](Scene& s) { s.input = SharedInput("long-line.txt", LongLineDescription); },
     Restriction::None, ":7: the line is longer than 1 MiB, which no description needs"},
    {"EndlessDevice", [](Scene& s) { s.input = "/dev/zero"; }, Restriction::None,
     ":1: the line is longer than 1 MiB"},
    {"MostColumnsAPuzzleCanHave",
     [](Scene& s) { s.input = SharedInput("wide.txt", WideDescription); }, Restriction::None,
     nullptr, ExpectWidePuzzle},
    {"Utf8ByteOrderMark",
     [](Scene& s) {
         WriteBytes(s.input,
                    "\xEF\xBB\xBFWIDTH 2\r\nHEIGHT 1\r\nCOLUMNS\r\n1\r\n0\r\nROWS\r\n1\r\n");
     },
     Restriction::None,
     "there is no WIDTH line; a puzzle needs at least 1 column; the file starts with a UTF-8 "
     "byte-order mark, which hides the keyword on its first line"},
    {"Utf8ByteOrderMarkHidingAColour",
     [](Scene& s) {
         WriteBytes(s.input,
                    "\xEF\xBB\xBF"
                    "COLOUR R,0xFF0000\nWIDTH 1\nHEIGHT 1\nCOLUMNS\nR1\nROWS\nR1\n");
     },
     Restriction::None,
     ":5: column 1: the run 'R1' starts with no defined colour code, and 'R1' is not a number; the "
     "file starts with a UTF-8 byte-order mark",
     nullptr, ":1: warning: the file starts with a UTF-8 byte-order mark"},
    {"MissingOutputFolder", [](Scene& s) { s.output = s.folder / "absent" / "puzzle.tsq"; },
     Restriction::None, "does not exist"},
    {"ReadOnlyOutputFolder",
     [](Scene& s) {
         fs::path shelf = s.folder / "shelf";
         fs::create_directory(shelf);
         s.output = shelf / "puzzle.tsq";
         WriteBytes(s.output, kOlderPuzzle);
         // Comes last, since the older file could not be made in a folder without its write bit.
         // Read and search permission stay so that Snapshot can still list the folder and read the
         // file.
         fs::permissions(shelf, fs::perms::owner_read | fs::perms::owner_exec);
     },
     Restriction::PermissionBits, "cannot write in the folder"},
    {"OutputNameAtTheSystemsLimit",
     [](Scene& s) { s.output = s.folder / (std::string(251, 'n') + ".tsq"); }, Restriction::None,
     nullptr, ExpectSmallPuzzle},
    {"FolderAsOutput",
     [](Scene& s) {
         s.output = s.folder / "folder.tsq";
         fs::create_directory(s.output);
     },
     Restriction::None, "is a folder; choose a file name"},
    {"OutputIsTheInputThroughASymbolicLink",
     [](Scene& s) {
         s.output = s.folder / "link.tsq";
         fs::create_symlink(s.input, s.output);
     },
     Restriction::None, "is the description itself"},
    {"OutputIsTheInputThroughAHardLink",
     [](Scene& s) {
         s.output = s.folder / "link.tsq";
         // Here there is no link to follow: both names belong to the same inode, so the files
         // themselves have to be compared.
         fs::create_hard_link(s.input, s.output);
     },
     Restriction::None, "is the description itself"},
    {"WriteStoppedByTheFileSizeLimit",
     [](Scene& s) { WriteBytes(s.input, EmptyGridDescription(400, 400)); },
     Restriction::FileSizeLimit, "cannot write: File too large"},
};

// Gives the owner every permission again, so that the folder can be removed by any user.
void AllowOwnerEverywhere(const fs::path& folder) {
    // The folder itself goes first, as it must be readable before it can be listed. `add` keeps
    // the bits already set.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Permissions are set through a link on its target, which may lie elsewhere or not exist.
        if (!entry.is_symlink()) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
    }
}

class HostileInputTest : public ::testing::TestWithParam<std::tuple<FrontEnd, HostileCase>> {
  protected:
    // Runs after a failed or skipped test too, and before `folder_` is destroyed.
    void TearDown() override { AllowOwnerEverywhere(folder_.path()); }

    TempFolder folder_;
};

TEST_P(HostileInputTest, EndsInOneClearErrorOrACorrectFileAndKeepsTheOldOutput) {
    auto [frontEnd, hostile] = GetParam();
    if (std::string why = WhyUnavailable(hostile.restriction); !why.empty()) GTEST_SKIP() << why;
    Scene scene{folder_.path(), folder_ / "puzzle.txt", folder_ / "puzzle.tsq"};
    WriteBytes(scene.input, kDescription);
    WriteBytes(scene.output, kOlderPuzzle);
    hostile.arrange(scene);
    // Taken after `arrange`, so that the case's own changes count as the state to keep.
    std::map<std::string, std::string> before = Snapshot(folder_.path());

    Outcome outcome = Convert(frontEnd, scene.input, scene.output, hostile.restriction);

    std::map<std::string, std::string> after = Snapshot(folder_.path());
    if (hostile.error == nullptr) {
        ASSERT_TRUE(outcome.written) << outcome.error;
        hostile.checkWritten(ReadBytes(scene.output));
        // The output is the one entry allowed to change, so it is taken out of both maps; erasing
        // a key that `before` never had does nothing. After an error it stays in, and the older
        // puzzle must match.
        std::string written = fs::relative(scene.output, folder_.path()).string();
        before.erase(written);
        after.erase(written);
    } else {
        EXPECT_FALSE(outcome.written);
        EXPECT_NE(outcome.error.find(hostile.error), std::string::npos) << outcome.error;
        EXPECT_TRUE(outcome.error.starts_with(scene.input.string() + ":") ||
                    outcome.error.starts_with(scene.output.string() + ":"))
            << "names neither file: " << outcome.error;
    }
    if (hostile.earlierWarning == nullptr) {
        EXPECT_EQ(outcome.earlierWarnings, std::vector<std::string>{});
    } else {
        ASSERT_EQ(outcome.earlierWarnings.size(), 1u);
        EXPECT_TRUE(
            outcome.earlierWarnings[0].starts_with(scene.input.string() + hostile.earlierWarning))
            << outcome.earlierWarnings[0];
    }
    EXPECT_EQ(after, before) << "a file was changed or left behind";
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, HostileInputTest,
                         ::testing::Combine(::testing::Values(FrontEnd::Cli, FrontEnd::Core),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& test) {
                             // Gives names such as Cli_MissingInput; GoogleTest accepts only
                             // letters, digits and underscores here, and no duplicates.
                             return NameOf(std::get<0>(test.param)) + "_" +
                                    std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace hintloom::testing
