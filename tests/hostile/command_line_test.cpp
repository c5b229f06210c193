// Attacks made through the command line as a user types them. Each ends in one error line naming
// the file, within seconds; every file in the folder is left byte for byte and nothing is left
// beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "front_ends.h"
#include "support/test_support.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kTimeLimit = 10s;

enum class Output { Discarded, FullDisk, Closed };

struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // run in the case's folder; "{folder}" is that folder's name
    void (*arrange)(const fs::path& folder);
    const char* standardInput;  // a file of the folder, or nullptr for an empty input
    Output output;
    Restriction restriction;
    const char* error;  // what the one error line says after "hintloom-cli: ", or nullptr for none
    int status = 1;
    std::vector<std::string> written = {};  // files of the folder the command writes anew
};

void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.name; }

void Nothing(const fs::path&) {}

// A puzzle file whose dump is larger than the file-size limit.
void LargePuzzle(const fs::path& folder) {
    WriteBytes(folder / "large.tsq", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq") +
                                         std::string(2 * kFileSizeLimit, '\0'));
}

void PipeAt(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

// Valid comment lines, more of them than standard input may hold.
void OverfullInput(const fs::path& folder) {
    std::string line = "; " + std::string(1022, 'x') + "\n";
    std::string bytes;
    for (size_t i = 0; i < (size_t{65} << 10); ++i) bytes += line;
    WriteBytes(folder / "overfull.txt", bytes);
}

void HugeSparseDescription(const fs::path& folder) {
    WriteBytes(folder / "huge.txt", "");
    fs::resize_file(folder / "huge.txt", (uintmax_t{1} << 30) + 1);
}

// A description past the size from which its two hint sections are read on two threads.
void LargeDescription(const fs::path& folder) {
    std::string comments;
    for (int i = 0; i < 5000; ++i) comments += "; " + std::string(1022, 'x') + "\n";
    WriteBytes(folder / "large.txt", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt") + comments);
}

// Three descriptions whose PNG sheets of 6,084 pixels a side take about 300 MB each to draw, so
// that within kAddressSpaceLimit they can be drawn one at a time but not all at once.
void LargeSheets(const fs::path& folder) {
    constexpr int kSide = 300;
    auto hints = [](int index) {
        if (index % 256 == 255) return std::string("0");
        std::string runs;
        for (int at = 0; at < kSide; at += 256) {
            runs += (runs.empty() ? "" : ",") + std::to_string(std::min(255, kSide - at));
        }
        return runs;
    };
    std::string description = "WIDTH 300\nHEIGHT 300\nCOLUMNS\n";
    for (int i = 0; i < kSide; ++i) description += hints(i) + "\n";
    description += "ROWS\n";
    for (int i = 0; i < kSide; ++i) description += hints(i) + "\n";
    for (const char* name : {"sheet1.txt", "sheet2.txt", "sheet3.txt"}) {
        WriteBytes(folder / name, description);
    }
}

const CommandCase kCases[] = {
    {"DumpOverThePuzzleItself",
     {"dump", "puzzle.tsq", "-o", "puzzle.tsq"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "puzzle.tsq: is the puzzle file itself; choose another name for the dump text"},
    {"DumpOverThePuzzleSpelledWithDots",
     {"dump", "./puzzle.tsq", "-o", "../{folder}/puzzle.tsq"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "../{folder}/puzzle.tsq: is the puzzle file itself"},
    {"DumpOverThePuzzleThroughASymbolicLink",
     {"dump", "puzzle.tsq", "-o", "link.txt"},
     [](const fs::path& folder) { fs::create_symlink("puzzle.tsq", folder / "link.txt"); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "link.txt: is the puzzle file itself"},
    {"DumpOverThePuzzleThroughAHardLink",
     {"dump", "puzzle.tsq", "-o", "link.txt"},
     [](const fs::path& folder) {
         fs::create_hard_link(folder / "puzzle.tsq", folder / "link.txt");
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "link.txt: is the puzzle file itself"},
    {"ConvertStandardInputOverTheFileItComesFrom",
     {"convert", "-", "-o", "puzzle.txt"},
     Nothing,
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "puzzle.txt: is the description itself; choose another name for the puzzle file"},
    {"ConvertStandardInputOverAHardLinkToIt",
     {"convert", "-", "-o", "link.txt"},
     [](const fs::path& folder) {
         fs::create_hard_link(folder / "puzzle.txt", folder / "link.txt");
     },
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "link.txt: is the description itself"},
    {"DumpTextStoppedByTheFileSizeLimit",
     {"dump", "large.tsq", "-o", "dump.txt"},
     LargePuzzle,
     nullptr,
     Output::Discarded,
     Restriction::FileSizeLimit,
     "dump.txt: cannot write: File too large"},
    {"DumpOfANamedPipe",
     {"dump", "pipe.tsq", "-o", "dump.txt"},
     [](const fs::path& folder) { PipeAt(folder / "pipe.tsq"); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "pipe.tsq: is not a regular file, so it cannot be a puzzle file"},
    {"DumpOfAPipePlantedAtTheDefaultPath",
     {"dump"},
     [](const fs::path& folder) { PipeAt(folder / "test1.tsq"); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "test1.tsq: is not a regular file, so it cannot be a puzzle file"},
    {"StandardInputPastItsBound",
     {"convert", "-", "-o", "out.tsq"},
     OverfullInput,
     "overfull.txt",
     Output::Discarded,
     Restriction::None,
     "<stdin>: holds more than 64 MiB, which is more than a description read from a stream may "
     "hold; save it as a file and convert that"},
    {"DescriptionFilePastItsBound",
     {"check", "huge.txt"},
     HugeSparseDescription,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.txt: holds more than 1 GiB, which no description needs; is it the right file?"},
    {"CheckOfAnEndlessDevice",
     {"check", "/dev/zero"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "/dev/zero:1: the line is longer than 1 MiB, which no description needs; is it the right "
     "file?"},
    {"DumpToAFullDisk",
     {"dump", "puzzle.tsq"},
     Nothing,
     nullptr,
     Output::FullDisk,
     Restriction::None,
     "cannot write standard output: No space left on device"},
    {"CheckToAFullDisk",
     {"check", "puzzle.txt"},
     Nothing,
     nullptr,
     Output::FullDisk,
     Restriction::None,
     "cannot write standard output: No space left on device"},
    {"CheckToAClosedStandardOutput",
     {"check", "puzzle.txt"},
     Nothing,
     nullptr,
     Output::Closed,
     Restriction::None,
     "cannot write standard output: Bad file descriptor"},
    {"CheckOfManyInputsWhenNoThreadCanBeMade",
     {"check", "-j", "250", "puzzle.txt", "puzzle.tsq", "puzzle.txt", "puzzle.tsq"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::NoThreads,
     nullptr,
     0},
    {"ConvertOfALargeDescriptionWhenNoThreadCanBeMade",
     {"convert", "large.txt"},
     LargeDescription,
     nullptr,
     Output::Discarded,
     Restriction::NoThreads,
     nullptr,
     0,
     {"large.tsq"}},
    {"RenderOfLargeSheetsInParallelWithinLittleMemory",
     {"render", "-j", "3", "sheet1.txt", "sheet2.txt", "sheet3.txt"},
     LargeSheets,
     nullptr,
     Output::Discarded,
     Restriction::AddressSpace,
     nullptr,
     0,
     {"sheet1.png", "sheet2.png", "sheet3.png"}},
};

std::string WithFolderName(std::string text, const fs::path& folder) {
    const std::string placeholder = "{folder}";
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), folder.filename().string());
    }
    return text;
}

// In the child, before the program starts: its folder, its temporary folder, the runtime folder a
// desktop session gives (where Qt would otherwise make one in the temporary folder) and its
// streams.
int ExecInFolder(const CommandCase& command, const fs::path& folder, const fs::path& runtime,
                 std::vector<char*>& argv) {
    if (chdir(folder.c_str()) != 0 || setenv("TMPDIR", folder.c_str(), 1) != 0 ||
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0) {
        return 126;
    }
    if (command.standardInput != nullptr) {
        int in = open(command.standardInput, O_RDONLY);
        if (in < 0 || dup2(in, STDIN_FILENO) < 0) return 126;
    }
    if (command.output == Output::FullDisk) {
        int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) return 126;
    }
    if (command.output == Output::Closed) close(STDOUT_FILENO);
    execv(argv[0], argv.data());
    return 127;
}

class CommandLineAttackTest : public ::testing::TestWithParam<CommandCase> {
  protected:
    TempFolder folder_;
    TempFolder streams_;
};

TEST_P(CommandLineAttackTest, EndsInOneClearErrorInTimeAndChangesNothing) {
    const CommandCase& command = GetParam();
    if (std::string why = WhyUnavailable(command.restriction); !why.empty()) GTEST_SKIP() << why;
    WriteBytes(folder_ / "puzzle.txt", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt"));
    WriteBytes(folder_ / "puzzle.tsq", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq"));
    WriteBytes(folder_ / "dump.txt", "an earlier dump, to be kept byte for byte");
    command.arrange(folder_.path());
    std::map<std::string, std::string> before = Snapshot(folder_.path());

    std::vector<std::string> args = {HINTLOOM_CLI};
    for (const std::string& arg : command.args) args.push_back(WithFolderName(arg, folder_.path()));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    fs::create_directory(streams_ / "runtime");
    fs::permissions(streams_ / "runtime", fs::perms::owner_all);
    pid_t pid = StartChild(command.restriction, streams_ / "err", [&] {
        return ExecInFolder(command, folder_.path(), streams_ / "runtime", argv);
    });
    ChildEnd end = WaitChild(pid, kTimeLimit);

    ASSERT_FALSE(end.timedOut) << "still running after " << kTimeLimit.count() << " s";
    EXPECT_EQ(end.status, command.status) << "signal " << end.signal;
    std::string err = ReadBytes(streams_ / "err");
    if (command.error == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.starts_with("hintloom-cli: ")) << err;
        EXPECT_NE(err.find(WithFolderName(command.error, folder_.path())), std::string::npos)
            << err;
    }
    std::map<std::string, std::string> after = Snapshot(folder_.path());
    for (const std::string& written : command.written) {
        EXPECT_EQ(after.erase(written), 1u) << written << " was not written";
    }
    EXPECT_EQ(after, before) << "a file was changed or left behind";
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandLineAttackTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hintloom::testing
