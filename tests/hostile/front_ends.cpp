/*
 * Runs one conversion either as a child command-line process or by a direct library call, and
 * reduces both to the same Outcome: success flag, error text, earlier warnings. Convert picks the
 * route; one parses the child's captured stderr, the other rebuilds the same text from exceptions.
 * Separately, Snapshot maps a folder's contents to comparable strings.
 */
#include "front_ends.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include "base/failure.h"
#include "conversion/write_it.h"
#include "support/test_support.h"

namespace hintloom::testing {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCliPrefix = "hintloom-cli: ";
constexpr uintmax_t kLargestSnapshotBytes = uintmax_t{1} << 20;

Outcome ConvertWithCli(const fs::path& input, const fs::path& output, Restriction restriction) {
    TempFolder streams;
    ChildEnd end = WaitChild(StartCliConversion(input, output, restriction, streams / "err"));
    std::string err = ReadBytes(streams / "err");
    if (end.status == 0) {
        EXPECT_EQ(err, "") << "a clean conversion prints nothing";
        return {true, "", {}};
    }
    EXPECT_EQ(end.status, 1) << "signal " << end.signal << ", stderr: " << err;
    std::vector<std::string> lines;
    bool prefixed = err.ends_with("\n");
    // The trailing newline checked above means find always succeeds here, so lineEnd + 1 never
    // wraps. With the prefix removed, "hintloom-cli: a: warning: b\nhintloom-cli: c\n" yields "a:
    // warning: b" and "c".
    for (size_t at = 0; prefixed && at < err.size();) {
        size_t lineEnd = err.find('\n', at);
        std::string line = err.substr(at, lineEnd - at);
        prefixed = line.starts_with(kCliPrefix);
        // This runs even when the prefix check just failed, so the min keeps substr from throwing
        // on a shorter line.
        lines.push_back(line.substr(std::min(line.size(), kCliPrefix.size())));
        at = lineEnd + 1;
    }
    // The emptiness test must precede all_of, because end() - 1 is invalid on an empty vector.
    bool oneError = prefixed && !lines.empty() &&
                    std::all_of(lines.begin(), lines.end() - 1, [](const std::string& line) {
                        return line.find(": warning: ") != std::string::npos;
                    });
    EXPECT_TRUE(oneError) << "not one error line after warnings: " << err;
    // EXPECT_TRUE does not leave the function, so malformed output is returned whole as the error.
    if (!oneError) return {false, err, {}};
    std::string error = lines.back();
    lines.pop_back();
    return {false, error, lines};
}

Outcome ConvertWithCore(const fs::path& input, const fs::path& output, Restriction restriction) {
    ScopedRestriction restricted(restriction);
    try {
        WriteIt(TextSource::FromPath(input), output);
    } catch (const DescriptionFailure& failure) {
        std::vector<std::string> warnings;
        for (const Warning& warning : failure.earlierWarnings()) {
            warnings.push_back(failure.file() + ":" + std::to_string(warning.line) +
                               ": warning: " + warning.message);
        }
        return {false, failure.what(), warnings};
    } catch (const Failure& failure) {
        return {false, failure.what(), {}};
    }
    return {true, "", {}};
}

std::string SnapshotOf(const fs::directory_entry& entry) {
    // Links are tested first because the later checks follow them and would describe the target.
    if (entry.is_symlink()) return "link to " + fs::read_symlink(entry.path()).string();
    if (entry.is_directory()) return "folder";
    if (!entry.is_regular_file()) return "not a plain file";
    std::string size = std::to_string(entry.file_size()) + " bytes, mode " +
                       std::to_string(static_cast<int>(entry.status().permissions()));
    std::ifstream file(entry.path(), std::ios::binary);
    // A file of exactly 1 MiB is still hashed; a larger or unopenable one is described by size and
    // mode alone.
    if (!file || entry.file_size() > kLargestSnapshotBytes) return size;
    // std::hash is only guaranteed stable within one program run, so compare snapshots taken by
    // the same process.
    return size + ", hash " + std::to_string(std::hash<std::string>{}(ReadBytes(entry.path())));
}

}  // namespace

std::string NameOf(FrontEnd frontEnd) { return frontEnd == FrontEnd::Cli ? "Cli" : "Core"; }

void PrintTo(FrontEnd frontEnd, std::ostream* out) { *out << NameOf(frontEnd); }

pid_t StartCliConversion(const fs::path& input, const fs::path& output, Restriction restriction,
                         const fs::path& errFile) {
    std::vector<std::string> args = {HINTLOOM_CLI, "convert", input.string(), "-o",
                                     output.string()};
    std::vector<char*> argv;
    // These pointers refer into args, which must stay unmodified until execv has used them.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return StartChild(restriction, errFile, [&] {
        execv(argv[0], argv.data());
        // Reached only when execv fails, since success replaces the process image.
        return 127;
    });
}

Outcome Convert(FrontEnd frontEnd, const fs::path& input, const fs::path& output,
                Restriction restriction) {
    return frontEnd == FrontEnd::Cli ? ConvertWithCli(input, output, restriction)
                                     : ConvertWithCore(input, output, restriction);
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> snapshot;
    // Directory links are not descended into by default, so a link cycle cannot trap the walk.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Lexically, since relative() would name a link by where it leads.
        snapshot[entry.path().lexically_relative(folder).string()] = SnapshotOf(entry);
    }
    return snapshot;
}

}  // namespace hintloom::testing
