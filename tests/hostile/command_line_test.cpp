// Attacks made through the command line as a user types them. Each ends within seconds, in one
// short error line naming the file, or for a hostile text that is written out, in a file that
// reads back sound; every other file in the folder is left byte for byte and nothing is left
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
#include "support/xml_check.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kTimeLimit = 10s;
// A message quotes a few dozen bytes of any token, so even one naming the folder twice is short.
constexpr size_t kLongestErrorLine = 1000;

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
    const char* made = nullptr;  // a file the command writes, beside the others
    void (*checkMade)(const fs::path& made) = nullptr;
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

// A token of most of a megabyte, and the few dozen bytes of it a message quotes.
const std::string kHuge(900'000, 'Q');
#define HINTLOOM_CUT "'QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...'"

void HugeTokens(const fs::path& folder) {
    WriteBytes(folder / "huge.txt", "WIDTH 1\nHEIGHT 1\nCOLUMNS\n" + kHuge + "\nROWS\n1\n");
    WriteBytes(folder / "huge.non", "width " + kHuge + "\nheight 1\nrows\n1\ncolumns\n1\n");
    WriteBytes(folder / "huge.g", ": rows\n" + kHuge + "\n: columns\n1\n: end\n");
    WriteBytes(folder / "huge.xml", "<puzzleset><puzzle><clues type=\"columns\"><line><count>" +
                                        kHuge + "</count></line></clues></puzzle></puzzleset>");
}

// Titles that are markup, or hold what XML cannot, as a description and as an imported file.
constexpr char kScript[] = "</title><script>alert(document.domain)</script><title>";

void HostileTitles(const fs::path& folder) {
    const std::string rest = "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n";
    WriteBytes(folder / "script.txt", std::string("TITLE \"") + kScript + "\"\n" + rest);
    WriteBytes(folder / "controls.txt", "TITLE a < b & \x01\x1B[2J\x7F\n" + rest);
    WriteBytes(folder / "script.non",
               std::string("title \"") + kScript + "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n");
}

void ExpectScriptAsTitleText(const fs::path& made) {
    ReadXml xml(ReadBytes(made));
    ASSERT_EQ(xml.problem, "");
    EXPECT_EQ(xml.CountOf("script"), 0u);
    EXPECT_TRUE(xml.TextOf("title").ends_with(kScript)) << xml.TextOf("title");
}

void ExpectSoundXml(const fs::path& made) {
    ReadXml xml(ReadBytes(made));
    EXPECT_EQ(xml.problem, "");
    EXPECT_EQ(xml.TextOf("title"), "a < b & [2J");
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
    {"CheckOfAHugeRun",
     {"check", "huge.txt"},
     HugeTokens,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.txt:4: column 1: the run " HINTLOOM_CUT
     " starts with no defined colour code, and is not a number\n"},
    {"ImportOfAHugeNonSize",
     {"import", "huge.non", "-o", "out.txt"},
     HugeTokens,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.non:1: width: " HINTLOOM_CUT " is not a size from 1 to 32767\n"},
    {"ImportOfAHugeGClue",
     {"import", "huge.g", "-o", "out.txt"},
     HugeTokens,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.g:2: rows: " HINTLOOM_CUT " is not a number\n"},
    {"ImportOfAHugeXmlCount",
     {"import", "huge.xml", "-o", "out.txt"},
     HugeTokens,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "<count> " HINTLOOM_CUT " is not a number\n"},
    {"SvgOfAScriptTitle",
     {"render", "script.txt", "-o", "script.svg"},
     HostileTitles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     "script.svg",
     ExpectScriptAsTitleText},
    {"SvgOfATitleOfMarkupAndControlCharacters",
     {"render", "controls.txt", "-o", "controls.svg"},
     HostileTitles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     "controls.svg",
     ExpectSoundXml},
    {"XmlOfAnImportedScriptTitle",
     {"export", "script.non", "--to", "xml", "-o", "script.xml"},
     HostileTitles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     "script.xml",
     ExpectScriptAsTitleText},
};

std::string WithFolderName(std::string text, const fs::path& folder) {
    const std::string placeholder = "{folder}";
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), folder.filename().string());
    }
    return text;
}

// In the child, before the program starts: its folder, its temporary folder and its streams. Qt
// makes a runtime folder in the temporary one where a session gives it none, as a desktop does.
int ExecInFolder(const CommandCase& command, const fs::path& folder, const fs::path& runtime,
                 std::vector<char*>& argv) {
    if (chdir(folder.c_str()) != 0 || setenv("TMPDIR", folder.c_str(), 1) != 0 ||
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0) != 0) {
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
    TempFolder runtime_;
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
        return ExecInFolder(command, folder_.path(), runtime_.path(), argv);
    });
    ChildEnd end = WaitChild(pid, kTimeLimit);

    ASSERT_FALSE(end.timedOut) << "still running after " << kTimeLimit.count() << " s";
    EXPECT_EQ(end.status, command.status) << "signal " << end.signal;
    std::string err = ReadBytes(streams_ / "err");
    if (command.error == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 200);
        EXPECT_LE(err.size(), kLongestErrorLine) << err.substr(0, 200);
        EXPECT_TRUE(err.starts_with("hintloom-cli: ")) << err.substr(0, 200);
        EXPECT_NE(err.find(WithFolderName(command.error, folder_.path())), std::string::npos)
            << err.substr(0, 200);
    }
    std::map<std::string, std::string> after = Snapshot(folder_.path());
    if (command.made != nullptr) {
        ASSERT_TRUE(after.contains(command.made)) << command.made << " was not written";
        command.checkMade(folder_ / command.made);
        after.erase(command.made);
    }
    EXPECT_EQ(after, before) << "a file was changed or left behind";
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandLineAttackTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hintloom::testing
