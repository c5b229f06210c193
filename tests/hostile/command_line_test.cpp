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
    const char* error;  // what the one error line says after "hintloom-cli: "
    int status = 1;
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

const std::string kCross = "width 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n";

// x.non gives x-1.txt and x-2.txt, the first of which x-1.non would write too.
void MultiPuzzleFileAndItsNames(const fs::path& folder) {
    WriteBytes(folder / "x.non", kCross + "====\n" + kCross);
    WriteBytes(folder / "x-1.non", kCross);
}

void SameNameInTwoFolders(const fs::path& folder) {
    for (const char* name : {"d1", "d2", "all"}) fs::create_directory(folder / name);
    WriteBytes(folder / "d1/p.non", kCross);
    WriteBytes(folder / "d2/p.non", kCross);
}

void CopyOfTheDescription(const fs::path& folder, const fs::path& copy) {
    fs::create_directories((folder / copy).parent_path());
    fs::copy_file(folder / "puzzle.txt", folder / copy);
}

void HugeSparseDescription(const fs::path& folder) {
    WriteBytes(folder / "huge.txt", "");
    fs::resize_file(folder / "huge.txt", (uintmax_t{1} << 30) + 1);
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
    {"ExportStandardInputOverTheFileItComesFrom",
     {"export", "-", "--to", "non", "-o", "puzzle.txt"},
     Nothing,
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "puzzle.txt: is the input itself; choose another name with -o OUTPUT"},
    {"RenderStandardInputOverAHardLinkToIt",
     {"render", "-", "-o", "link.png"},
     [](const fs::path& folder) {
         fs::create_hard_link(folder / "puzzle.txt", folder / "link.png");
     },
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "link.png: is the input itself"},
    {"ExportOverAnotherInputOfTheBatch",
     {"export", "puzzle.txt", "puzzle.tsq", "--to", "description"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "puzzle.txt: is an input too, so puzzle.tsq may not write it; nothing was written"},
    {"ConvertTwoInputsToOneOutputThroughAHardLink",
     {"convert", "-j", "4", "puzzle.txt", "b.txt"},
     [](const fs::path& folder) {
         CopyOfTheDescription(folder, "b.txt");
         fs::create_hard_link(folder / "puzzle.tsq", folder / "b.tsq");
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "b.tsq: leads to puzzle.tsq, which puzzle.txt writes, so b.txt may not write it; nothing "
     "was written"},
    {"ConvertTwoInputsToOneNewOutputThroughALinkedFolder",
     {"convert", "sub/a.txt", "via/a.non"},
     [](const fs::path& folder) {
         CopyOfTheDescription(folder, "sub/a.txt");
         CopyOfTheDescription(folder, "sub/a.non");
         fs::create_directory_symlink("sub", folder / "via");
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "via/a.tsq: leads to sub/a.tsq, which sub/a.txt writes, so via/a.non may not write it"},
    {"ImportTwoInputsIntoOneFolder",
     {"import", "-j", "4", "d1/p.non", "d2/p.non", "--output-dir", "all"},
     SameNameInTwoFolders,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "all/p.txt: both d1/p.non and d2/p.non would write it; nothing was written"},
    {"ImportOfANameAMultiPuzzleFileMakes",
     {"import", "x.non", "x-1.non"},
     MultiPuzzleFileAndItsNames,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "x-1.txt: both x.non and x-1.non would write it; nothing was written"},
    {"ImportThatFailsPartWayThroughAFile",
     {"import", "x.non"},
     [](const fs::path& folder) {
         MultiPuzzleFileAndItsNames(folder);
         WriteBytes(folder / "x-1.txt", "an older description");
         fs::create_directory(folder / "x-2.txt");
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "x-2.txt: is a folder; choose a file name to write to"},
    {"ImportIntoAnOutputDirThatIsAFile",
     {"import", "x.non", "--output-dir", "puzzle.tsq"},
     MultiPuzzleFileAndItsNames,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "--output-dir puzzle.tsq: is a file; name the folder to write in",
     2},
    {"RenderIntoAnOutputDirThatIsAFile",
     {"render", "puzzle.txt", "-o", "puzzle.tsq/"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "-o puzzle.tsq/: is a file; name the folder to write in",
     2},
    {"ConvertIntoAFolderThatIsAFile",
     {"convert", "puzzle.txt", "-o", "puzzle.tsq/new.tsq"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "puzzle.tsq/new.tsq: cannot write: puzzle.tsq is a file, not a folder"},
    {"ImportWithBothOutputAndOutputDir",
     {"import", "x.non", "-o", "x.txt", "--output-dir", "."},
     MultiPuzzleFileAndItsNames,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "-o and --output-dir both name where to write; give one of them",
     2},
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
};

std::string WithFolderName(std::string text, const fs::path& folder) {
    const std::string placeholder = "{folder}";
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), folder.filename().string());
    }
    return text;
}

// In the child, before the program starts: its folder, its temporary folder and its streams.
// Qt, which render loads, makes a runtime folder in the temporary folder unless it is given one.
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
    pid_t pid = StartChild(command.restriction, streams_ / "err", [&] {
        return ExecInFolder(command, folder_.path(), streams_.path(), argv);
    });
    ChildEnd end = WaitChild(pid, kTimeLimit);

    ASSERT_FALSE(end.timedOut) << "still running after " << kTimeLimit.count() << " s";
    EXPECT_EQ(end.status, command.status) << "signal " << end.signal;
    std::string err = ReadBytes(streams_ / "err");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.starts_with("hintloom-cli: ")) << err;
    EXPECT_NE(err.find(WithFolderName(command.error, folder_.path())), std::string::npos) << err;
    EXPECT_EQ(Snapshot(folder_.path()), before) << "a file was changed or left behind";
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandLineAttackTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hintloom::testing
