// The progress line shows on a terminal, and only there unless asked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Each test has two one-square puzzles in its own folder. OnTerminal gives the program a real
// terminal for standard error, while the fixture's Run captures standard error without one, so
// comparing the two shows what the terminal alone changes.
class ProgressTest : public testing::CliFolderTest {
  protected:
    void SetUp() override {
        for (const char* name : {"a.txt", "b.txt"}) {
            WriteBytes(At(name), "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n");
        }
    }

    // What hintloom-cli writes on standard error when that is a terminal; standard output goes
    // to the file `out`.
    std::string OnTerminal(const std::vector<std::string>& args, const std::string& out) {
        // The strings must all be in place before their addresses are taken: adding to argv later
        // could move them and leave the pointers dangling. execv also needs the closing null
        // pointer.
        std::vector<std::string> argv = {HINTLOOM_CLI};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& arg : argv) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        int terminal = -1;
        // forkpty makes the new terminal the child's standard input, output and error alike. The
        // child then points standard output at the file, so what the parent reads back is standard
        // error.
        pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // _exit leaves without running the test program's exit handlers or flushing its copied
            // buffers a second time. Status 127 then fails the exit check in the parent.
            if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(127);
            execv(pointers[0], pointers.data());
            _exit(127);
        }
        EXPECT_GT(child, 0);
        std::string seen;
        char buffer[4096];
        // Once the program has ended, reading the terminal fails with EIO.
        for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<size_t>(got));
        }
        close(terminal);
        int status = 0;
        // The wait comes after the reading, since a child that filled the terminal's buffer would
        // block on writing while the parent blocked here.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
        return seen;
    }
};

TEST_F(ProgressTest, ShowsOnATerminalAndKeepsItOffStandardOutput) {
    // Order matters: export leaves a.non and b.non in the folder, and the import after it reads
    // them.
    const std::vector<std::vector<std::string>> batches = {
        {"check", At("a.txt"), At("b.txt")},
        {"convert", At("a.txt"), At("b.txt")},
        {"render", At("a.txt"), At("b.txt"), "--format", "svg"},
        {"export", At("a.txt"), At("b.txt"), "--to", "non"},
        {"import", At("a.non"), At("b.non"), "--output-dir", At("back")},
    };
    for (const std::vector<std::string>& batch : batches) {
        SCOPED_TRACE(batch.front());
        std::string err = OnTerminal(batch, At("out"));
        EXPECT_NE(err.find("\r2/2 done, "), std::string::npos) << err;
        // A carriage return and the erase-to-end-of-line sequence come last, so no progress text
        // stays on the screen.
        EXPECT_TRUE(err.ends_with("\r\x1b[K")) << err;
        EXPECT_EQ(ReadBytes(At("out")).find('\r'), std::string::npos);
    }
    // Each run truncates the file, so this looks at the last batch only: an import into a folder
    // prints nothing on standard output.
    EXPECT_TRUE(ReadBytes(At("out")).empty());
}

TEST_F(ProgressTest, IsAbsentWhenStandardErrorIsNoTerminalUnlessAskedFor) {
    EXPECT_EQ(Run({"check", At("a.txt"), At("b.txt")}).err, "");
    std::string asked = Run({"check", At("a.txt"), At("b.txt"), "--progress"}).err;
    EXPECT_TRUE(asked.starts_with("\r0/2 done, ")) << asked;
    EXPECT_NE(asked.find("\r2/2 done, "), std::string::npos) << asked;
    // One input on a terminal is no batch to follow.
    EXPECT_EQ(OnTerminal({"check", At("a.txt")}, At("out")), "");
}

}  // namespace
}  // namespace hintloom
