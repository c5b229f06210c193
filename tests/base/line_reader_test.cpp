#include "base/line_reader.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace hintloom {
namespace {

std::vector<std::string> ReadAll(const TextSource& source) {
    LineReader reader(source);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    return lines;
}

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

const LineCase kLineCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb", {"a", "b"}},
    {"a\rb\nc", {"a", "b", "c"}},
    {"a\r\n", {"a"}},
    {"a\r\n\r\n", {"a", ""}},
    {"\n", {""}},
    {"\r", {""}},
    {"a\n\rb", {"a", "", "b"}},
    {"a\r\r\nb", {"a", "", "b"}},
    {" x \t\n", {" x \t"}},
    {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
};

TEST(LineReader, EndsLinesAtCrLfLoneCrAndLoneLf) {
    testing::TempFolder folder;
    for (const LineCase& c : kLineCases) {
        testing::WriteBytes(folder / "d.txt", c.bytes);
        EXPECT_EQ(ReadAll(TextSource::FromPath(folder / "d.txt")), c.lines) << c.bytes;
        EXPECT_EQ(ReadAll(TextSource::FromText("d.txt", c.bytes)), c.lines) << c.bytes;
    }
}

// A file is read in blocks; a CR LF split between two blocks is still one line end.
TEST(LineReader, KeepsLinesWholeAcrossBlocksUpToTheLongestALineMayBe) {
    testing::TempFolder folder;
    std::string first(kMaxLineBytes - 1, 'x');
    std::string longest(kMaxLineBytes, 'y');
    testing::WriteBytes(folder / "d.txt", first + "\r\n" + longest + "\rz");
    std::vector<std::string> expected = {first, longest, "z"};
    EXPECT_EQ(ReadAll(TextSource::FromPath(folder / "d.txt")), expected);
}

// Whether the bytes come from a large file or from memory, the line past the bound is named and
// nothing after it is read.
TEST(LineReader, RefusesALineLongerThanAnyDescriptionNeeds) {
    testing::TempFolder folder;
    const std::string bytes = "a\nb\n" + std::string(kMaxLineBytes + 1, 'y') + "\nc\n";
    testing::WriteBytes(folder / "d.txt", bytes);
    const std::string reason =
        ":3: the line is longer than 1 MiB, which no description needs; is it the right file?";
    EXPECT_EQ(
        testing::FailureText([&] { ReadAll(TextSource::FromPath((folder / "d.txt").string())); }),
        (folder / "d.txt").string() + reason);
    EXPECT_EQ(testing::FailureText([&] { ReadAll(TextSource::FromText("d.txt", bytes)); }),
              "d.txt" + reason);
}

TEST(LineReader, CountsLinesAndFailsWhenReadPastTheEnd) {
    TextSource source = TextSource::FromText("d.txt", "a\nb\n");
    LineReader reader(source);
    reader.ReadLine();
    reader.ReadLine();
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(testing::FailureText([&] { reader.ReadLine(); }),
              "d.txt:2: the file ends here, but another line was needed");
}

TEST(TextSource, NamesAMissingFileOrAFolder) {
    testing::TempFolder folder;
    std::string missing = (folder / "none.txt").string();
    EXPECT_EQ(testing::FailureText([&] { TextSource::FromPath(missing); }),
              missing + ": cannot open: No such file or directory");
    EXPECT_EQ(testing::FailureText([&] { TextSource::FromPath(folder.path()); }),
              folder.path().string() + ": is a folder; name the files in it instead");
}

}  // namespace
}  // namespace hintloom
