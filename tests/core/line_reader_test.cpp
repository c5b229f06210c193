/*
 * Checks how a description is cut into lines, both from a file and from text in memory, and what
 * is reported when it cannot be read. A source is made first and a reader is then built on it; the
 * reader must be asked whether it is at the end before each further line, because reading past the
 * end is a failure.
 */
#include "description/line_reader.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace hintloom {
namespace {

std::vector<std::string> ReadAll(const DescriptionSource& source) {
    DescriptionLineReader reader(source);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    return lines;
}

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

// A CR directly followed by an LF is one line end, but LF then CR is two, so "a\n\rb" has an empty
// line in the middle. A line end at the very end starts no further line. The last case gives its
// lengths explicitly, because a string built from a literal alone would stop at the zero byte.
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

TEST(DescriptionLineReader, EndsLinesAtCrLfLoneCrAndLoneLf) {
    testing::TempFolder folder;
    for (const LineCase& c : kLineCases) {
        testing::WriteBytes(folder / "d.txt", c.bytes);
        EXPECT_EQ(ReadAll(DescriptionSource::FromPath(folder / "d.txt")), c.lines) << c.bytes;
        EXPECT_EQ(ReadAll(DescriptionSource::FromText("d.txt", c.bytes)), c.lines) << c.bytes;
    }
}

// A file is read in blocks; a CR LF split between two blocks is still one line end.
TEST(DescriptionLineReader, KeepsLinesWholeAcrossBlocksAndLongerThanABlock) {
    testing::TempFolder folder;
    // This must equal the reader's block size for the test to work: with block - 1 characters
    // before it, the CR is the last byte of one block and the LF the first of the next.
    const size_t block = size_t{1} << 20;
    std::string first(block - 1, 'x');
    std::string longLine(3 * block + 7, 'y');
    testing::WriteBytes(folder / "d.txt", first + "\r\n" + longLine + "\rz");
    std::vector<std::string> expected = {first, longLine, "z"};
    EXPECT_EQ(ReadAll(DescriptionSource::FromPath(folder / "d.txt")), expected);
}

TEST(DescriptionLineReader, CountsLinesAndFailsWhenReadPastTheEnd) {
    DescriptionSource source = DescriptionSource::FromText("d.txt", "a\nb\n");
    DescriptionLineReader reader(source);
    reader.ReadLine();
    reader.ReadLine();
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(testing::FailureText([&] { reader.ReadLine(); }),
              "d.txt:2: the file ends here, but another line was needed");
}

TEST(DescriptionSource, NamesAMissingFileOrAFolder) {
    testing::TempFolder folder;
    std::string missing = (folder / "none.txt").string();
    // A missing file and a folder are both reported by FromPath itself, before a reader is made.
    EXPECT_EQ(testing::FailureText([&] { DescriptionSource::FromPath(missing); }),
              missing + ": cannot open: No such file or directory");
    EXPECT_EQ(testing::FailureText([&] { DescriptionSource::FromPath(folder.path()); }),
              folder.path().string() + ": is a folder, not a description file");
}

}  // namespace
}  // namespace hintloom
