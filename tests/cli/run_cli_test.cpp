// The command line run in this process: the paths that end before any file is read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "base/version.h"
#include "cli/cli.h"

namespace hintloom {
namespace {

// Holds what one run leaves behind. The order of the fields matters, since RunWith fills them by
// position.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Takes the arguments without the program's name. Fresh string streams stand in for standard
// output and error, so nothing carries over from one run to the next and each stream can be
// checked by itself.
CliRun RunWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(RunCli, ListsEveryCommandInItsHelp) {
    CliRun help = RunWith({"--help"});
    // Help that was asked for is a success and goes to the output stream; the error stream stays
    // empty.
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"convert", "check", "dump"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    CliRun dumpHelp = RunWith({"dump", "--help"});
    EXPECT_EQ(dumpHelp.status, kExitOk);
    EXPECT_NE(dumpHelp.out.find("test1.tsq in the temporary folder"), std::string::npos);
    EXPECT_EQ(RunWith({"--version"}).out, std::string("hintloom-cli ") + kVersion + "\n");
}

TEST(RunCli, GivesStatus2AndSaysWhatIsWrongForEachUsageMistake) {
    // Several rows sit at the edge of a range. 1025 is one past the most jobs, and 1000000.5 is
    // just over the longest limit. 1e400 is too large for a double and must count as too much,
    // while 1e-400 is too small for one and must count as not above 0. nan compares as neither,
    // and is refused with the latter. A long word is cut to 40 bytes before the dots: the dash and
    // 39 letters, or 40 digits.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{},
         "hintloom-cli: no command given; the command is one of convert, check, dump, import, "
         "export, render or suggest\n"},
        {{"frobnicate"},
         "hintloom-cli: 'frobnicate' is not a command; the command is one of convert, check, dump, "
         "import, export, render or suggest\n"},
        {{"-V"},
         "hintloom-cli: '-V' is not an option; hintloom-cli takes --help, --version or a command: "
         "convert, check, dump, import, export, render or suggest\n"},
        {{"convert"}, "hintloom-cli: INPUT is required\n"},
        {{"convert", "a.txt", "-j", "0"},
         "hintloom-cli: --jobs: 0 is not a number of jobs from 1 to 1024\n"},
        {{"import", "a.non", "-j", "4x"},
         "hintloom-cli: --jobs: 4x is not a number of jobs from 1 to 1024\n"},
        {{"check", "a.txt", "-j", "1025"},
         "hintloom-cli: --jobs: 1025 is not a number of jobs from 1 to 1024\n"},
        {{"check", "a.txt", "--time-limit", "0"},
         "hintloom-cli: --time-limit: 0 is not a number of seconds above 0\n"},
        // Every command that takes the option, one check: past the most, the limit would overflow
        // the clock it is added to.
        {{"check", "a.txt", "--time-limit", "1e10"},
         "hintloom-cli: --time-limit: 1e10 is more than the 1000000 seconds it takes at most\n"},
        {{"suggest", "a.txt", "--time-limit", "1e18"},
         "hintloom-cli: --time-limit: 1e18 is more than the 1000000 seconds it takes at most\n"},
        {{"render", "a.txt", "--stuck", "--time-limit", "inf"},
         "hintloom-cli: --time-limit: inf is more than the 1000000 seconds it takes at most\n"},
        {{"export", "a.txt", "--to", "png", "--time-limit", "1000000.5"},
         "hintloom-cli: --time-limit: 1000000.5 is more than the 1000000 seconds it takes at "
         "most\n"},
        {{"check", "a.txt", "--time-limit", "1e400"},
         "hintloom-cli: --time-limit: 1e400 is more than the 1000000 seconds it takes at most\n"},
        {{"check", "a.txt", "--time-limit", "1e-400"},
         "hintloom-cli: --time-limit: 1e-400 is not a number of seconds above 0\n"},
        {{"export", "a.txt", "--to", "char-grid", "--time-limit", "nan"},
         "hintloom-cli: --time-limit: nan is not a number of seconds above 0\n"},
        {{"export", "a.txt", "--to", "non", "--time-limit", "5"},
         "hintloom-cli: --time-limit bounds the solving that char-grid, png or html asks for; non "
         "writes the hints as they are\n"},
        {{"suggest", "a.txt", "--apply", "0", "-o", "b.txt"},
         "hintloom-cli: --apply: 0 is not a suggestion's number from 1 to 1000000\n"},
        {{"suggest", "a.txt", "--max", "-3"},
         "hintloom-cli: --max: -3 is not a number of suggestions from 1 to 1000000\n"},
        {{"check", "-", "a.txt", "-"},
         "hintloom-cli: INPUT: '-' is named 2 times, but standard input can be read once\n"},
        {{"convert", "a.txt", "b.txt", "-o", "c.tsq"},
         "hintloom-cli: -o names one puzzle file, but 2 inputs were given; leave -o out to write "
         "each beside its description\n"},
        {{"convert", "-"},
         "hintloom-cli: reading standard input needs -o OUTPUT to name the puzzle file\n"},
        {{"convert", "-", "a.txt", "-o", "x.tsq"},
         "hintloom-cli: -o names one puzzle file, but 2 inputs were given"},
        // A megabyte word is quoted by a few dozen bytes of it.
        {{"-" + std::string(900'000, 'V')},
         "hintloom-cli: '-" + std::string(39, 'V') +
             "...' is not an option; hintloom-cli takes --help, --version or a command: "
             "convert, check, dump, import, export, render or suggest\n"},
        {{"check", "a.txt", "-j", std::string(900'000, '4')},
         "hintloom-cli: --jobs: " + std::string(40, '4') +
             "... is not a number of jobs from 1 to 1024\n"},
    };
    for (const auto& [args, message] : cases) {
        CliRun run = RunWith(args);
        EXPECT_EQ(run.status, kExitUsage) << message;
        // Only the start is compared, because the expected text may stop early, as it does for
        // "convert - a.txt", where the advice after "2 inputs were given" is left out.
        EXPECT_TRUE(run.err.starts_with(message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The most --time-limit takes is taken: the input is looked for, and not found.
TEST(RunCli, TakesTheLongestTimeLimitItStates) {
    // The status tells the two outcomes apart: kExitUsage would mean that the limit was refused,
    // kExitFailed that the run got past its arguments and then missed the file.
    for (const char* command : {"check", "suggest"}) {
        CliRun run =
            RunWith({command, "/nonexistent-hintloom-folder/a.txt", "--time-limit", "1e6"});
        EXPECT_EQ(run.status, kExitFailed) << command << ": " << run.err;
    }
    // export runs apart from the loop because it also needs --to, and the format must be one that
    // asks for solving, or --time-limit itself would be refused. The limit is written out in
    // digits here and as 1e6 above; both must be taken.
    CliRun run = RunWith(
        {"export", "/nonexistent-hintloom-folder/a.txt", "--to", "png", "--time-limit", "1000000"});
    EXPECT_EQ(run.status, kExitFailed) << run.err;
}

// The default puzzle of dump lies in the temporary folder; a folder that cannot be found is an
// error to report, not a crash.
TEST(RunCli, ReportsAMissingTemporaryFolderForTheDefaultDump) {
    const char* saved = getenv("TMPDIR");
    // The text is copied before the variable changes, since setenv may overwrite or release what
    // getenv pointed to. Afterwards the pointer serves only to tell whether the variable was set.
    std::string kept = saved ? saved : "";
    // The environment belongs to the whole process, so until it is restored any other code that
    // asks for the temporary folder gets this missing one.
    setenv("TMPDIR", "/nonexistent-hintloom-folder", 1);
    CliRun run = RunWith({"dump"});
    // Restored before the checks, so that later tests find the environment as it was. A variable
    // that was not set is removed again, since an empty value is not the same as none.
    saved ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "hintloom-cli: the temporary folder: No such file or directory\n");
    // A run after the failure still works in the same process.
    EXPECT_EQ(RunWith({"--version"}).status, kExitOk);
}

}  // namespace
}  // namespace hintloom
