// Attacks made through the command line as a user types them. Each ends within seconds, in one
// short error line naming the file, or for a hostile text that is written out, in a file that
// reads back sound; every other file in the folder is left byte for byte and nothing is left
// beside them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "front_ends.h"
#include "support/png_chunk.h"
#include "support/test_support.h"
#include "support/xml_check.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Handed to WaitChild for each table case, so it has to stay above what a case allows the program
// itself: several run with --time-limit 8, which leaves two seconds for starting, for giving up
// and for writing the message.
constexpr auto kTimeLimit = 10s;
// A message quotes a few dozen bytes of any token, so even one naming the folder twice is short.
constexpr size_t kLongestErrorLine = 1000;

// Only Kept output is read back; for the other values the test compares `printed` with an empty
// string, so a case that lists printed lines must use Kept. FullDisk and Closed make writes to
// standard output fail in two different ways, and Discarded needs no step of its own in
// ExecInFolder.
enum class Output { Discarded, FullDisk, Closed, Kept };

// An aggregate filled by position in kCases, so the order of the fields matters and a new one
// belongs at the end with a default. A case may stop after `error`: it then expects exit status 1
// and no file written.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // run in the case's folder; "{folder}" is that folder's name
    // A plain function pointer, so the lambdas in the table may not capture. It runs after
    // puzzle.txt, puzzle.tsq and dump.txt exist and before the first snapshot, so whatever it
    // creates counts as already there and must survive the run.
    void (*arrange)(const fs::path& folder);
    const char* standardInput;  // a file of the folder, or nullptr for an empty input
    Output output;
    Restriction restriction;
    // Looked up anywhere in the error output, so a case may give just the start of the message, or
    // a middle part where the front varies. A case that ends its text in a line end also pins how
    // the message ends. With nullptr the error output must be wholly empty, so a warning counts as
    // an error line too.
    const char* error;  // what the one error line says after "hintloom-cli: ", or nullptr for none
    // In the table, 1 stands with a failed or undecided input, 2 with options that contradict each
    // other or name a file as the output folder, and 0 with success, even when a warning is
    // printed.
    int status = 1;
    // Each must exist after the run and is then taken out of both snapshots, so its contents are
    // judged by checkWritten alone. A file the command writes but the case does not list here
    // fails the final comparison.
    std::vector<std::string> written = {};  // files of the folder the command writes anew
    void (*checkWritten)(const fs::path& written) = nullptr;  // run on each of them
    // Each is searched for on its own anywhere in the output, so neither their order nor the text
    // between them is checked. This suits JSON output, where a case names only the fields that
    // matter.
    std::vector<std::string> printed = {};  // with Output::Kept, lines standard output holds
    bool asRoot = false;                    // only run as root, who may replace what others may not
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.name; }

// For cases that need only the standard files; the test calls `arrange` without checking for null,
// so the field may not be left as nullptr.
void Nothing(const fs::path&) {}

// A puzzle file whose dump is larger than the file-size limit.
void LargePuzzle(const fs::path& folder) {
    // Written by the test process, before the child is started with its file-size restriction, so
    // the limit stops the dump and not this setup. The padding is twice the limit, and the real
    // puzzle comes first.
    WriteBytes(folder / "large.tsq", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq") +
                                         std::string(2 * kFileSizeLimit, '\0'));
}

// Opening a named pipe for reading waits until someone opens it for writing, and nobody does here.
// A command that simply opened it would hang until kTimeLimit, so the type has to be checked
// without a blocking open.
void PipeAt(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

// Valid comment lines, more of them than standard input may hold.
void OverfullInput(const fs::path& folder) {
    // One line is 2 + 1022 + 1 = 1025 bytes and there are 65 * 1024 = 66,560 of them, 68,224,000
    // bytes in all. That is just past the 64 MiB (67,108,864 bytes) named in the expected message,
    // while no single line comes near 1 MiB.
    std::string line = "; " + std::string(1022, 'x') + "\n";
    std::string bytes;
    for (size_t i = 0; i < (size_t{65} << 10); ++i) bytes += line;
    WriteBytes(folder / "overfull.txt", bytes);
}

// A plus sign: the middle row and the middle column are full, the others hold one square. It is a
// std::string and not a literal so that the helpers can join it with + to the \"====\" line that
// parts two puzzles.
const std::string kCross = "width 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n";

// x.non gives x-1.txt and x-2.txt, the first of which x-1.non would write too.
void MultiPuzzleFileAndItsNames(const fs::path& folder) {
    WriteBytes(folder / "x.non", kCross + "====\n" + kCross);
    WriteBytes(folder / "x-1.non", kCross);
}

// Importing both files with --output-dir all drops their folders, which leaves one target,
// all/p.txt, for two inputs. The folder `all` stays empty, as the clash must be found before
// anything is written.
void SameNameInTwoFolders(const fs::path& folder) {
    for (const char* name : {"d1", "d2", "all"}) fs::create_directory(folder / name);
    WriteBytes(folder / "d1/p.non", kCross);
    WriteBytes(folder / "d2/p.non", kCross);
}

// `copy` is relative to the case's folder, and its missing parent folders are made on the way; for
// a bare name the parent is the case's folder itself, which is no error. It needs puzzle.txt in
// place, and copy_file throws if the target already exists.
void CopyOfTheDescription(const fs::path& folder, const fs::path& copy) {
    fs::create_directories((folder / copy).parent_path());
    fs::copy_file(folder / "puzzle.txt", folder / copy);
}

// resize_file needs an existing file, hence the empty write first. The rest is a hole reading as
// zero bytes, which takes next to no disk space where the file system supports it, and the size is
// one byte past the 1 GiB in the expected message.
void HugeSparseDescription(const fs::path& folder) {
    WriteBytes(folder / "huge.txt", "");
    fs::resize_file(folder / "huge.txt", (uintmax_t{1} << 30) + 1);
}

// A description past the size from which its two hint sections are read on two threads.
void LargeDescription(const fs::path& folder) {
    // 5000 lines of 1025 bytes give about 5 MB of comments. They follow the whole golden
    // description, so the puzzle itself stays the small one.
    std::string comments;
    for (int i = 0; i < 5000; ++i) comments += "; " + std::string(1022, 'x') + "\n";
    WriteBytes(folder / "large.txt", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt") + comments);
}

// Puzzles enough to pass 1 MiB, so that the file is read from its path, and a broken last one.
void LargeNonFileBrokenAtItsEnd(const fs::path& folder) {
    // Each puzzle is 39 bytes on 7 lines. The loop ends after 26,887 of them, at 1,048,593 bytes,
    // so 188,209 lines come before the broken puzzle. Its `x` is on the fourth line, which gives
    // the 188213 in the expected message; a change to the text here changes that number.
    std::string bytes;
    while (bytes.size() <= (size_t{1} << 20))
        bytes += "width 1\nheight 1\nrows\n1\ncolumns\n1\n====\n";
    WriteBytes(folder / "large.non", bytes + "width 1\nheight 1\nrows\nx\n");
}

// Root may read a file whatever its mode, so the case that uses this runs under
// Restriction::PermissionBits and is skipped where that is unavailable.
void UnreadableNonFile(const fs::path& folder) {
    WriteBytes(folder / "locked.non", "width 1\nheight 1\nrows\n1\ncolumns\n1\n");
    fs::permissions(folder / "locked.non", fs::perms::none);
}

// One row of more runs than a puzzle file holds, each count on a line of its own.
void XmlOfTooManyRuns(const fs::path& folder) {
    // The expected position 3:20 comes from this layout: the row's clues open on the third line,
    // and `<clues type="rows">` takes 19 characters, so `<line>` starts in column 20. The message
    // names the row's start and not the run at which the bound was passed.
    std::string counts;
    for (int k = 0; k < 20000; ++k) counts += "<count>1</count>\n";
    WriteBytes(folder / "runs.xml",
               "<puzzle>\n<clues type=\"columns\"><line/></clues>\n<clues type=\"rows\"><line>\n" +
                   counts + "</line></clues></puzzle>\n");
}

// The runs are joined by commas on one line, the sixth of the file, which is the line the expected
// message names. The first 1 is written ahead of the loop, so the loop adds 19,999 and the total
// is 20,000.
void NonFileOfTooManyRuns(const fs::path& folder) {
    std::string runs = "1";
    for (int k = 1; k < 20000; ++k) runs += ",1";
    WriteBytes(folder / "runs.non", "width 1\nheight 1\ncolumns\n1\nrows\n" + runs + "\n");
}

void XmlOfAHugeCount(const fs::path& folder) {
    WriteBytes(folder / "huge.xml",
               "<puzzle>\n<clues type=\"columns\"><line/></clues>\n<clues type=\"rows\">"
               "<line><count>99999999999999999999</count></line></clues></puzzle>\n");
}

// UTF-16 with its mark, cut off inside its last character.
void CutUtf16Xml(const fs::path& folder) {
    // FF FE marks little-endian UTF-16, where an ASCII character is its own byte followed by a
    // zero byte; the braces build exactly that pair. The last `<` is written as one byte, half a
    // character. Sixteen whole characters stand before it on the second line, so the error is at
    // 2:17.
    std::string bytes = "\xFF\xFE";
    for (char c : std::string("<puzzle>\n<title>x</title>")) bytes += std::string{c, '\0'};
    WriteBytes(folder / "cut.xml", bytes + "<");
}

// Well-formed XML on one line longer than 1 MiB, which a stream may not hold.
void OneLongXmlLine(const fs::path& folder) {
    WriteBytes(folder / "long.xml",
               "<puzzle><!--" + std::string(size_t{1} << 20, '-') + "--></puzzle>");
}

// A token of most of a megabyte, and the few dozen bytes of it a message quotes.
const std::string kHuge(900'000, 'Q');
// A macro and not a constant, because the cases join it to the literals on either side at compile
// time. It has to match the program's shortening of a long token character for character.
#define HINTLOOM_CUT "'QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...'"

// Every file is made for each case that uses this, though a case reads just one. At 900,000 bytes
// the token stays under the 1 MiB (1,048,576 bytes) line limit seen in other cases, so it is
// refused for what it is and not for the length of its line.
void HugeTokens(const fs::path& folder) {
    WriteBytes(folder / "huge.txt", "WIDTH 1\nHEIGHT 1\nCOLUMNS\n" + kHuge + "\nROWS\n1\n");
    WriteBytes(folder / "huge.non", "width " + kHuge + "\nheight 1\nrows\n1\ncolumns\n1\n");
    WriteBytes(folder / "huge.g", ": rows\n" + kHuge + "\n: columns\n1\n: end\n");
    WriteBytes(folder / "huge.xml", "<puzzleset><puzzle><clues type=\"columns\"><line><count>" +
                                        kHuge + "</count></line></clues></puzzle></puzzleset>");
}

// Titles that are markup, or hold what XML cannot, as a description and as an imported file.
constexpr char kScript[] = "</title><script>alert(document.domain)</script><title>";

// kScript closes a title element, opens a script and reopens a title, so text copied unescaped
// into XML would become an element. It holds no quote mark, so the quoted titles end where they
// should. controls.txt instead mixes markup characters with an escape sequence and other control
// characters.
void HostileTitles(const fs::path& folder) {
    const std::string rest = "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n";
    WriteBytes(folder / "script.txt", std::string("TITLE \"") + kScript + "\"\n" + rest);
    WriteBytes(folder / "controls.txt", "TITLE a < b & \x01\x1B[2J\x7F\n" + rest);
    WriteBytes(folder / "script.non",
               std::string("title \"") + kScript + "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n");
}

// The file is parsed rather than searched for text: no element named script may exist, yet the
// title's text after unescaping must still end in the whole payload. So dropping the title would
// fail just as leaving it unescaped would. ends_with allows for text put before the title.
void ExpectScriptAsTitleText(const fs::path& written) {
    ReadXml xml(ReadBytes(written));
    ASSERT_EQ(xml.problem, "");
    EXPECT_EQ(xml.CountOf("script"), 0u);
    EXPECT_TRUE(xml.TextOf("title").ends_with(kScript)) << xml.TextOf("title");
}

// The control characters 01, 1B and 7F must be gone from the title, while the printable `[2J` that
// followed the escape character stays, and `<` and `&` read back as themselves.
void ExpectSoundXml(const fs::path& written) {
    ReadXml xml(ReadBytes(written));
    EXPECT_EQ(xml.problem, "");
    EXPECT_EQ(xml.TextOf("title"), "a < b & [2J");
}

// Three descriptions whose PNG sheets of 6,084 pixels a side take about 300 MB each to draw, so
// that within kAddressSpaceLimit they can be drawn one at a time but not all at once.
void LargeSheets(const fs::path& folder) {
    // No run may pass 255 squares, so a full line of 300 is not possible. The picture is instead
    // full but for row 255 and column 255 (counted from 0), which splits each other line in two
    // and keeps rows and columns in agreement.
    constexpr int kSide = 300;
    auto hints = [](int index) {
        // Index 255 is the empty line of the pattern. For any other index the loop gives 255
        // squares from 0 and min(255, 300 - 256) = 44 from 256, so "255,44", which with its gap
        // fills 255 + 1 + 44 = 300 squares.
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

// A PNG file of a few bytes whose header claims 32767 pixels a side: decoded, a gigabyte.
void ImageOfAGiantHeader(const fs::path& folder) {
    // The explicit lengths 8 and 13 keep the zero bytes, at which a plain literal would be cut
    // off. 00 00 7F FF is 32767, for the width and again for the height, and 32767 * 32767 gives
    // the 1073676289 squares in the expected message. The case limits address space, so the
    // refusal has to come from the header, before room for the pixels is taken.
    WriteBytes(folder / "giant.png",
               std::string("\x89PNG\r\n\x1A\n", 8) +
                   PngChunk("IHDR", std::string("\0\0\x7F\xFF\0\0\x7F\xFF\x08\0\0\0\0", 13)) +
                   PngChunk("IDAT", std::string(64, '\0')) + PngChunk("IEND", ""));
}

// A PNG file's start, then a hole that makes it 100 MiB.
void HugeSparseImage(const fs::path& folder) {
    // The PNG signature makes the file look like a picture from its first bytes; 100 MiB is well
    // past the 64 MiB bound in the expected message, and the hole reads as zeros.
    WriteBytes(folder / "huge.png", std::string("\x89PNG\r\n\x1A\n", 8));
    fs::resize_file(folder / "huge.png", uintmax_t{100} << 20);
}

// Files replaced in place keep what the old ones had, and --keep-folders writes only under its
// folder.
constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
// Modes 0660 here, 0600 for kPrivate and 0444 for kReadOnly all differ from the 0644 a new file
// gets under the common umask 022, so a replacement that did not carry over the old mode would
// show.
constexpr fs::perms kShared = kPrivate | fs::perms::group_read | fs::perms::group_write;
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A group other than the user's own where root may give files to it, else the user's.
gid_t SharedGroup() {
    // getgrnam gives null on a system without this group, and an ordinary user may not give files
    // to a group they are not in; both cases fall back to the user's own group, where the check
    // still covers the mode. Setup and check each call this in the same process, so they agree.
    const group* shared = getgrnam("nogroup");
    return geteuid() == 0 && shared != nullptr ? shared->gr_gid : getegid();
}

// What a new file gets: read and write for all, less the umask.
fs::perms NewFileMode() {
    // The umask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process, so a file made by another thread between the two calls would miss its
    // mask. With umask 022 the result is 0644.
    mode_t mask = umask(0);
    umask(mask);
    return fs::perms(0666 & ~mask);
}

void GiveMode(const fs::path& path, fs::perms mode, gid_t group = getegid()) {
    fs::permissions(path, mode);
    // A user ID of -1 tells chown to leave the owner alone, so just the group changes.
    ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0) << path;
}

// lstat does not follow links, so a path that is still a symbolic link fails the regular-file
// check even if its target is right. ConvertKeepingFoldersOverAFileLinkUnderTheOutputDir relies on
// this to show that the link itself was replaced. The mask 07777 drops the file type bits and
// keeps the permission and set-ID bits.
void ExpectModeAndGroup(const fs::path& written, fs::perms mode, gid_t group = getegid()) {
    struct stat info {};
    ASSERT_EQ(lstat(written.c_str(), &info), 0) << written;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << written;
    EXPECT_EQ(fs::perms(info.st_mode & 07777), mode) << written;
    EXPECT_EQ(info.st_gid, group) << written;
    EXPECT_EQ(info.st_uid, geteuid()) << written;
}

// Shared by two cases with opposite outcomes: as root the sheet is replaced and keeps mode 0444,
// while under Restriction::PermissionBits the command must refuse and leave the text as it is.
void ReadOnlySheet(const fs::path& folder) {
    WriteBytes(folder / "sheet.svg", "an older sheet");
    GiveMode(folder / "sheet.svg", kReadOnly);
}

// D/sub is a link to a folder outside D, where another user's puzzle is, and sub/h.txt mirrors
// to D/sub/h.tsq.
void FolderLinkUnderTheOutputDir(const fs::path& folder) {
    // A relative link target is resolved from the folder the link is in, so "../victim" seen from
    // D is the victim folder beside D. The final snapshot comparison covers victim/h.tsq, so
    // writing through the link would fail the test even if the message were right.
    for (const char* name : {"victim", "D", "sub"}) fs::create_directory(folder / name);
    WriteBytes(folder / "victim/h.tsq", "another user's puzzle");
    fs::create_directory_symlink("../victim", folder / "D/sub");
    CopyOfTheDescription(folder, "sub/h.txt");
}

// The same, but D/sub is a folder and the output file itself the link.
void FileLinkUnderTheOutputDir(const fs::path& folder) {
    // The link sits one level deeper than in the folder case, so its target climbs two levels,
    // from D/sub to the case's folder. The expected result is a new regular file at D/sub/h.tsq,
    // with the victim's file unchanged.
    for (const char* name : {"victim", "D/sub", "sub"}) fs::create_directories(folder / name);
    WriteBytes(folder / "victim/h.tsq", "another user's puzzle");
    fs::create_symlink("../../victim/h.tsq", folder / "D/sub/h.tsq");
    CopyOfTheDescription(folder, "sub/h.txt");
}

// A PNG file of 2 x 2 pixels with a chunk that readers skip, more than standard input may hold.
void OverfullPicture(const fs::path& folder) {
    // The lower-case first letter of `zzZz` marks a PNG chunk as ancillary, one that a decoder may
    // pass over. Its 65 MiB alone go beyond the 64 MiB bound that the expected message names.
    WriteBytes(folder / "overfull.png",
               std::string("\x89PNG\r\n\x1A\n", 8) +
                   PngChunk("IHDR", std::string("\0\0\0\x02\0\0\0\x02\x08\x02\0\0\0", 13)) +
                   PngChunk("zzZz", std::string(size_t{65} << 20, 'x')));
}

// A misspelt HEIGHT that a later HEIGHT line overrides: it converts, with a warning.
void DescriptionWithASlip(const fs::path& folder) {
    WriteBytes(folder / "slip.txt", "width 1\nheigth 1\nheight 1\ncolumns\n1\nrows\n1\n");
}

void ImageOfThePuzzle(const fs::path& folder) {
    // Uses the program under test to draw the picture, beside puzzle.txt as puzzle.png. ASSERT_EQ
    // in a helper returns from the helper alone, so a failure here is recorded but the caller
    // still carries on.
    ASSERT_EQ(RunProgram({HINTLOOM_CLI, "export", (folder / "puzzle.txt").string(), "--to", "png"})
                  .status,
              0);
}

// The puzzle's picture with a chunk of 2 MiB that readers skip, and so no line end in its first
// MiB.
void LargeImageOfThePuzzle(const fs::path& folder) {
    ImageOfThePuzzle(folder);
    std::string png = ReadBytes(folder / "puzzle.png");
    // 8 bytes of signature, then the IHDR chunk: 4 of length, 4 of type, 13 of data and 4 of
    // checksum, 25 in all. The added chunk goes right behind it because a PNG file must start with
    // IHDR.
    constexpr size_t kPastHeader = 8 + 25;
    WriteBytes(folder / "large.png", png.substr(0, kPastHeader) +
                                         PngChunk("zzZz", std::string(size_t{2} << 20, 'x')) +
                                         png.substr(kPastHeader));
    // Leaves large.png as the only picture in the folder, so the first snapshot holds no
    // by-product of the setup.
    fs::remove(folder / "puzzle.png");
}

// The description of a picture given square by square (0 empty, else the colour), in colours A, B
// and on when there are several.
std::string DescriptionOfPicture(int width, int height, int colours,
                                 const std::vector<uint8_t>& picture) {
    // Reads one line of the flat, row-by-row picture: a row starts at row * width with step 1, a
    // column at its own index with step width. In a picture 3 wide, column 1 is thus the squares
    // 1, 4, 7 and so on.
    auto runs = [&](int start, int step, int count) {
        std::string text;
        for (int k = 0; k < count;) {
            const uint8_t value = picture[static_cast<size_t>(start + k * step)];
            int length = 1;
            // The length test comes first, so no square past the line's end is read. A stretch
            // ends where the value changes, so runs of two colours that touch are counted apart
            // with no gap between them.
            while (k + length < count &&
                   picture[static_cast<size_t>(start + (k + length) * step)] == value) {
                ++length;
            }
            // Stretches of empty squares are measured like the others but written nowhere; they
            // only move k on. Value 1 takes the letter A, value 9 the letter I, and the letter is
            // left out when there is one colour because no COLOUR line then defines it.
            if (value != 0) {
                if (!text.empty()) text += ", ";
                if (colours > 1) text += static_cast<char>('A' + value - 1);
                text += std::to_string(length);
            }
            k += length;
        }
        // A line without runs is written as 0, so that each row and column keeps a line of its own
        // and the later ones do not shift.
        return text.empty() ? std::string("0") : text;
    };
    std::string text =
        "WIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) + "\n";
    // Skipped altogether for one colour. Red grows by 25 for each colour, so nine colours reach
    // 200; beyond eleven it would leave the range 0 to 255.
    for (int c = 0; colours > 1 && c < colours; ++c) {
        text += std::string("COLOUR ") + static_cast<char>('A' + c) + ", " +
                std::to_string(c * 25) + ", 90, 160\n";
    }
    text += "COLUMNS\n";
    for (int column = 0; column < width; ++column) text += runs(column, width, height) + "\n";
    text += "ROWS\n";
    for (int row = 0; row < height; ++row) text += runs(row * width, 1, width) + "\n";
    return text;
}

// Two random pictures of 100 x 100 squares, each filled by half: puzzles of many pictures, which
// take the SAT back end far past what kSolveAddressSpaceLimit leaves within a second.
std::vector<uint8_t> LoosePicture(std::mt19937& random, int side = 100) {
    // The squares come straight from the generator with %, and the C++ standard fixes the sequence
    // mt19937 gives for a seed. The distributions of <random> may differ between libraries, and
    // with them the puzzles would too.
    std::vector<uint8_t> picture(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (uint8_t& square : picture) square = static_cast<uint8_t>(random() % 2);
    return picture;
}

void LoosePuzzles(const fs::path& folder) {
    // One generator feeds both files, so the second picture goes on where the first stopped and
    // the two puzzles differ, while each test run gets the same pair.
    std::mt19937 random(80);
    for (const char* name : {"loose.txt", "loose-2.txt"}) {
        WriteBytes(folder / name, DescriptionOfPicture(100, 100, 1, LoosePicture(random)));
    }
}

// A loose puzzle with its last square turned in the rows alone: totals that differ by one, so
// that the verdict needs no solve and each mend tried is as loose as the puzzle.
void WriteLoosePuzzleOfTotalsThatDiffer(const fs::path& path, int side) {
    std::mt19937 random(80);
    std::vector<uint8_t> picture = LoosePicture(random, side);
    const std::string columns = DescriptionOfPicture(side, side, 1, picture);
    // Flips the last square after the column hints are made and before the row hints are. For the
    // 2 x 2 picture 1 0 / 1 1 the columns give 2 and 1, three squares, and the rows then give 1
    // and 1, two squares.
    picture.back() ^= 1;
    const std::string rows = DescriptionOfPicture(side, side, 1, picture);
    // Takes the size and the columns from one description and everything from ROWS on from the
    // other. Both have the same size, so the joined text is a well-formed description whose hints
    // cannot all hold.
    WriteBytes(path, columns.substr(0, columns.find("ROWS\n")) + rows.substr(rows.find("ROWS\n")));
}

void LoosePuzzleOfTotalsThatDiffer(const fs::path& folder) {
    WriteLoosePuzzleOfTotalsThatDiffer(folder / "slip.txt", 100);
}

// Of 300 x 300 squares: some 40,000 slips to try, whose every run added is a line of its own.
void LargeLoosePuzzleOfTotalsThatDiffer(const fs::path& folder) {
    WriteLoosePuzzleOfTotalsThatDiffer(folder / "slip.txt", 300);
}

// A picture of 1024 x 1024 squares in nine colours, in runs of one to three: line logic takes
// some 6 s over it.
void NoiseInNineColours(const fs::path& folder) {
    constexpr int kSide = 1024;
    std::mt19937 random(9);
    std::vector<uint8_t> picture;
    while (picture.size() < size_t{kSide} * kSide) {
        // Adds one to three squares of a value from 0 to 9, where 0 is empty and the rest are the
        // nine colours. The same value drawn twice in a row makes a longer run, and stretches pass
        // over row ends, as the picture is one flat list.
        picture.insert(picture.end(), 1 + random() % 3, static_cast<uint8_t>(random() % 10));
    }
    // The last stretch may go up to two squares too far, so the list is cut back to exactly 1024 *
    // 1024 squares.
    picture.resize(size_t{kSide} * kSide);
    WriteBytes(folder / "noise.txt", DescriptionOfPicture(kSide, kSide, 9, picture));
}

// The first field becomes part of the GoogleTest name, so it must be unique and hold letters and
// digits only. Cases that expect a refusal leave `written` empty, which makes the snapshot
// comparison prove that nothing was touched. The expected texts quote line numbers, sizes and file
// names that the arranging functions determine, so the two change together.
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
         // Both names are the same file with nothing to resolve, so comparing paths or following
         // symbolic links cannot tell; the files' device and inode numbers can.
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
         // Here the input has no path at all: the program gets a descriptor opened in
         // ExecInFolder. It can notice the clash only by comparing the file behind standard input
         // with the file the output name leads to.
         fs::create_hard_link(folder / "puzzle.txt", folder / "link.txt");
     },
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "link.txt: is the description itself"},
    {"ImportOfAPictureWhoseHeaderClaimsAGigabyte",
     {"import", "giant.png"},
     ImageOfAGiantHeader,
     nullptr,
     Output::Discarded,
     Restriction::AddressSpace,
     "giant.png: is a picture of 32767 x 32767 pixels, 1073676289 squares; a puzzle of more than "
     "4194304 squares cannot be checked"},
    {"CheckOfAPictureFilePastItsBound",
     {"check", "huge.png"},
     HugeSparseImage,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.png: holds more than 64 MiB, more than any picture a puzzle can be made of"},
    {"ExportOfAPictureOverItself",
     {"export", "puzzle.png", "--to", "png"},
     ImageOfThePuzzle,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "puzzle.png: is the input itself; choose another name with -o OUTPUT"},
    {"ImportOfAFolderNamedAsAPicture",
     {"import", "folder.png"},
     [](const fs::path& folder) { fs::create_directory(folder / "folder.png"); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "folder.png: is a folder; name the files in it instead"},
    {"ImportOfALargePictureFromStandardInput",
     {"import", "-", "-o", "out.txt"},
     LargeImageOfThePuzzle,
     "large.png",
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"out.txt"}},
    {"ExportOfADescriptionWithASlip",
     {"export", "slip.txt", "--to", "pattern"},
     DescriptionWithASlip,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "slip.txt:2: warning: 'heigth' is not a keyword (did you mean HEIGHT?)",
     0,
     {"slip.pattern.txt"}},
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
         // The output's name ends in .png while the file it leads to is the description being
         // read, so judging by the extension would not reveal the clash.
         fs::create_hard_link(folder / "puzzle.txt", folder / "link.png");
     },
     "puzzle.txt",
     Output::Discarded,
     Restriction::None,
     "link.png: is the input itself"},
    {"SuggestAppliedOverAHardLinkToTheDescription",
     {"suggest", "puzzle.txt", "--apply", "1", "-o", "link.txt"},
     [](const fs::path& folder) {
         // This puzzle has nothing to suggest, as SuggestAppliedWhereThereIsNothingToSuggest
         // shows. Expecting the message about the output here fixes the order: the output is
         // compared with the input before the lack of suggestions is reported.
         fs::create_hard_link(folder / "puzzle.txt", folder / "link.txt");
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "link.txt: is the input itself; choose another name with -o OUTPUT"},
    {"SuggestAppliedOverTheGoalItEdits",
     {"suggest", "swap.txt", "--goal", "goal.txt", "--apply", "1", "-o", "goal.txt"},
     [](const fs::path& folder) {
         // These hints fit exactly two pictures: rows 1 and 3 are the same in both, while the
         // squares of columns 1 and 2 trade places between rows 2 and 4. The goal has the same
         // text but is a file of its own, so the clash is with the goal and not with the input.
         const std::string swapping =
             "WIDTH 4\nHEIGHT 4\nCOLUMNS\n1\n1\n1, 1\n2\nROWS\n1\n1, 1\n2\n1\n";
         WriteBytes(folder / "swap.txt", swapping);
         WriteBytes(folder / "goal.txt", swapping);
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "goal.txt: is the --goal file itself; choose another name with -o OUTPUT"},
    {"SuggestWithAnEndlessDeviceAsTheGoal",
     {"suggest", "puzzle.txt", "--goal", "/dev/zero"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "/dev/zero:1: the line is longer than 1 MiB"},
    {"SuggestAppliedWhereThereIsNothingToSuggest",
     {"suggest", "puzzle.txt", "--apply", "1", "-o", "new.txt"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "puzzle.txt: --apply 1: there are no suggestions"},
    {"RenderToANameTooLongForTheSystem",
     {"render", "puzzle.txt", "-o", std::string(300, 'x') + ".svg"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "cannot replace the file: File name too long"},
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
         // By default b.txt converts to b.tsq, which is a second name of puzzle.tsq, the output of
         // the other input. The two output names differ, so the clash shows only in the files they
         // lead to, and -j 4 would let both be written at once.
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
         // Neither output exists yet, so there is no file to compare; only the folders show that
         // via/a.tsq and sub/a.tsq are one place.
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
         // The first of the two outputs could be written and the second cannot, because its name
         // is taken by a folder. The older x-1.txt is not listed as written, so it must keep its
         // text: the file's outputs are written all or not at all.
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
    {"ConvertOverAPrivatePuzzleFile",
     {"convert", "puzzle.txt"},
     [](const fs::path& folder) { GiveMode(folder / "puzzle.tsq", kPrivate); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"puzzle.tsq"},
     [](const fs::path& written) { ExpectModeAndGroup(written, kPrivate); }},
    {"ConvertOverAPuzzleFileOfAnotherGroup",
     {"convert", "puzzle.txt"},
     [](const fs::path& folder) { GiveMode(folder / "puzzle.tsq", kShared, SharedGroup()); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"puzzle.tsq"},
     [](const fs::path& written) { ExpectModeAndGroup(written, kShared, SharedGroup()); }},
    {"DumpOverAPrivateDump",
     {"dump", "puzzle.tsq", "-o", "dump.txt"},
     [](const fs::path& folder) { GiveMode(folder / "dump.txt", kPrivate); },
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"dump.txt"},
     [](const fs::path& written) { ExpectModeAndGroup(written, kPrivate); }},
    {"RenderOverAReadOnlyImageAsRoot",
     {"render", "puzzle.txt", "-o", "sheet.svg"},
     ReadOnlySheet,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"sheet.svg"},
     [](const fs::path& written) { ExpectModeAndGroup(written, kReadOnly); },
     {},
     true},
    {"RenderOverAReadOnlyImage",
     {"render", "puzzle.txt", "-o", "sheet.svg"},
     ReadOnlySheet,
     nullptr,
     Output::Discarded,
     Restriction::PermissionBits,
     "sheet.svg: may not be written, so it is left as it was: Permission denied"},
    {"ConvertKeepingFoldersThroughAFolderLinkUnderTheOutputDir",
     {"convert", "sub/h.txt", "--output-dir", "D", "--keep-folders"},
     FolderLinkUnderTheOutputDir,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "D/sub: is a link; --keep-folders follows no link under --output-dir"},
    {"ImportKeepingFoldersThroughAFolderLinkUnderTheOutputDir",
     {"import", "sub/h.non", "--output-dir", "D", "--keep-folders"},
     [](const fs::path& folder) {
         // Builds the same link as the convert case and adds a .non input, so that import is held
         // to the same rule about links under the output folder.
         FolderLinkUnderTheOutputDir(folder);
         WriteBytes(folder / "sub/h.non", kCross);
     },
     nullptr,
     Output::Discarded,
     Restriction::None,
     "D/sub: is a link; --keep-folders follows no link under --output-dir"},
    {"ConvertKeepingFoldersOverAFileLinkUnderTheOutputDir",
     {"convert", "sub/h.txt", "--output-dir", "D", "--keep-folders"},
     FileLinkUnderTheOutputDir,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"D/sub/h.tsq"},
     [](const fs::path& written) { ExpectModeAndGroup(written, NewFileMode()); }},
    {"ImportOfAPictureFromStandardInputPastItsBound",
     {"import", "-", "-o", "out.txt"},
     OverfullPicture,
     "overfull.png",
     Output::Discarded,
     Restriction::None,
     "<stdin>: holds more than 64 MiB, more than any picture a puzzle can be made of"},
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
    {"ImportOfALargeFileBrokenPastItsFirstMiB",
     {"import", "large.non"},
     LargeNonFileBrokenAtItsEnd,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "large.non:188213: rows: 'x' is not a number"},
    {"ImportOfAFileItMayNotRead",
     {"import", "locked.non"},
     UnreadableNonFile,
     nullptr,
     Output::Discarded,
     Restriction::PermissionBits,
     "locked.non: cannot open: Permission denied"},
    {"ImportOfAKernelFileThatClaimsNoSize",
     {"import", "/proc/kallsyms", "--output-dir", "."},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     ": the puzzle has no width"},
    {"ImportOfAnEndlessDevice",
     {"import", "/dev/zero", "-o", "out.txt"},
     Nothing,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "/dev/zero:1: the line is longer than 1 MiB"},
    {"ImportOfARowOfMoreRunsThanAPuzzleFileHoldsFromStandardInput",
     {"import", "-", "-o", "out.txt"},
     XmlOfTooManyRuns,
     "runs.xml",
     Output::Discarded,
     Restriction::None,
     "<stdin>:3:20: <line> has 20000 runs; a puzzle file holds at most 16383 in a column or row"},
    {"ImportOfARowOfMoreRunsThanAPuzzleFileHolds",
     {"import", "runs.non"},
     NonFileOfTooManyRuns,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "runs.non:6: row 1 has 20000 runs; a puzzle file holds at most 16383 in a column or row"},
    {"ImportOfUtf16CutOffInsideACharacter",
     {"import", "cut.xml"},
     CutUtf16Xml,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "cut.xml:2:17: malformed UTF-16: a character here is broken"},
    {"ImportOfOneXmlLineLongerThanAStreamMayHold",
     {"import", "-", "-o", "out.txt"},
     OneLongXmlLine,
     "long.xml",
     Output::Discarded,
     Restriction::None,
     "<stdin>:1: the line is longer than 1 MiB, more than XML read from a stream may hold in one "
     "line; save it as a file and import that"},
    {"ImportOfACountOfTwentyDigits",
     {"import", "huge.xml"},
     XmlOfAHugeCount,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "huge.xml:3:26: <count> a run of 99999999999999999999 squares; a puzzle file holds runs of "
     "at most 255"},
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
     {"script.svg"},
     ExpectScriptAsTitleText},
    {"SvgOfATitleOfMarkupAndControlCharacters",
     {"render", "controls.txt", "-o", "controls.svg"},
     HostileTitles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"controls.svg"},
     ExpectSoundXml},
    {"XmlOfAnImportedScriptTitle",
     {"export", "script.non", "--to", "xml", "-o", "script.xml"},
     HostileTitles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     nullptr,
     0,
     {"script.xml"},
     ExpectScriptAsTitleText},
    {"RenderOfLargeSheetsInParallelWithinLittleMemory",
     {"render", "-j", "3", "sheet1.txt", "sheet2.txt", "sheet3.txt"},
     LargeSheets,
     nullptr,
     Output::Discarded,
     Restriction::AddressSpace,
     nullptr,
     0,
     {"sheet1.png", "sheet2.png", "sheet3.png"}},
    // Solving bounded: memory that runs out in the SAT back end, and time limits. (A limit past
    // the most is a usage error, tested where the command line is parsed.)
    {"CheckOfALoosePuzzleWithinLittleMemory",
     {"check", "loose.txt", "-j", "1", "--time-limit", "8", "--no-ambiguous"},
     LoosePuzzles,
     nullptr,
     Output::Kept,
     Restriction::SolveAddressSpace,
     nullptr,
     1,
     {},
     nullptr,
     {"loose.txt: undecided: not enough memory\n"}},
    {"CheckOfABatchWithinLittleMemory",
     {"check", "-j", "3", "loose.txt", "puzzle.txt", "loose-2.txt", "--json", "--time-limit", "8"},
     LoosePuzzles,
     nullptr,
     Output::Kept,
     Restriction::SolveAddressSpace,
     nullptr,
     1,
     {},
     nullptr,
     {R"("input":"loose.txt","width":100,"height":100,"verdict":"undecided")",
      R"("input":"puzzle.txt")", R"("verdict":"unique")",
      R"("input":"loose-2.txt","width":100,"height":100,"verdict":"undecided")",
      R"("error":"undecided: not enough memory")"}},
    {"CheckMendOfALoosePuzzleWithinLittleMemoryKeepsItsVerdict",
     {"check", "slip.txt", "--mend", "-j", "2", "--time-limit", "8"},
     LoosePuzzleOfTotalsThatDiffer,
     nullptr,
     Output::Kept,
     Restriction::SolveAddressSpace,
     nullptr,
     1,
     {},
     nullptr,
     {"slip.txt: no picture: the hints contradict each other\n",
      "slip.txt: not enough memory to look for a mend\n"}},
    {"SuggestForALargePuzzleOfTotalsThatDifferMendsItsHintsWithinItsTimeAndMemory",
     {"suggest", "slip.txt", "-j", "2", "--time-limit", "2", "--max", "1"},
     LargeLoosePuzzleOfTotalsThatDiffer,
     nullptr,
     Output::Kept,
     Restriction::AddressSpace,
     nullptr,
     0,
     {},
     nullptr,
     {"slip.txt: no picture: the hints contradict each other\n",
      "tried before the time ran out; raise --time-limit)"}},
    {"SuggestPairsForALargePuzzleOfTotalsThatDifferWithinItsTimeAndMemory",
     {"suggest", "slip.txt", "--depth", "2", "-j", "2", "--time-limit", "2", "--max", "1"},
     LargeLoosePuzzleOfTotalsThatDiffer,
     nullptr,
     Output::Kept,
     Restriction::AddressSpace,
     nullptr,
     0,
     {},
     nullptr,
     {"slip.txt: no picture: the hints contradict each other\n",
      "tried before the time ran out; raise --time-limit)"}},
    {"SuggestForALoosePuzzleWithinLittleMemory",
     {"suggest", "loose.txt", "--time-limit", "8"},
     LoosePuzzles,
     nullptr,
     Output::Discarded,
     Restriction::SolveAddressSpace,
     "loose.txt: undecided: not enough memory, so there is no picture to edit; --goal names one"},
    {"ExportOfALoosePuzzlesCharactersWithinLittleMemory",
     {"export", "loose.txt", "--to", "char-grid", "--time-limit", "8"},
     LoosePuzzles,
     nullptr,
     Output::Discarded,
     Restriction::SolveAddressSpace,
     "loose.txt: undecided: not enough memory, so there is no one picture to write"},
    {"RenderOfALoosePuzzlesSolutionWithinLittleMemory",
     {"render", "loose.txt", "--solution", "--time-limit", "8"},
     LoosePuzzles,
     nullptr,
     Output::Discarded,
     Restriction::SolveAddressSpace,
     "loose.txt: undecided: not enough memory, so there is no solution to draw"},
    {"ExportOfALoosePuzzlesPictureWithinItsTimeLimit",
     {"export", "loose.txt", "--to", "png", "--time-limit", "1"},
     LoosePuzzles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "loose.txt: undecided after 1 s (raise --time-limit), so there is no one picture to write"},
    {"SuggestUntilUniqueOfALoosePuzzleWithinItsTimeLimit",
     {"suggest", "loose.txt", "--until-unique", "--time-limit", "1"},
     LoosePuzzles,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "loose.txt: undecided after 1 s (raise --time-limit), so there is no picture to edit; --goal "
     "names one"},
    {"RenderOfWhereLineLogicIsStuckWithinItsTimeLimit",
     {"render", "noise.txt", "--stuck", "--time-limit", "0.5", "--cell", "2"},
     NoiseInNineColours,
     nullptr,
     Output::Discarded,
     Restriction::None,
     "noise.txt: line logic did not end within 0.5 s (raise --time-limit), so there is no grid "
     "to draw"},
};

// Applied to the arguments and to the expected message alike, since the name of the temporary
// folder is known only at run time. For a folder /tmp/abc, "../{folder}/puzzle.tsq" becomes
// "../abc/puzzle.tsq". Each pass removes one placeholder, so the loop ends as long as the folder's
// own name does not contain it.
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
int ExecInFolder(const CommandCase& command, const fs::path& folder, const fs::path& streams,
                 std::vector<char*>& argv) {
    const fs::path runtime = streams / "runtime";
    // Changing folder comes first, because the input file and the command's arguments are relative
    // names. TMPDIR points at the case's folder on purpose: a temporary file left behind then
    // appears in the second snapshot. A return value of 126 means the setup failed and 127 that
    // the program could not be started; no case expects either.
    if (chdir(folder.c_str()) != 0 || setenv("TMPDIR", folder.c_str(), 1) != 0 ||
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0) {
        return 126;
    }
    if (command.standardInput != nullptr) {
        // A real file is put on descriptor 0, not a pipe, so the program can find out which file
        // it is reading. The cases that write over their own standard input depend on this.
        int in = open(command.standardInput, O_RDONLY);
        if (in < 0 || dup2(in, STDIN_FILENO) < 0) return 126;
    }
    if (command.output == Output::FullDisk) {
        // Opening /dev/full succeeds and writing to it fails with "No space left on device", so
        // the program meets the error only once it writes its output.
        int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) return 126;
    }
    // Writes to the closed descriptor fail with "Bad file descriptor". The system hands out the
    // lowest free number, so a file the program opens later may be given number 1.
    if (command.output == Output::Closed) close(STDOUT_FILENO);
    if (command.output == Output::Kept) {
        // Kept outside the case's folder, as is the error output, so that neither counts as a file
        // the command left behind.
        int kept = open((streams / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (kept < 0 || dup2(kept, STDOUT_FILENO) < 0) return 126;
    }
    // On success this does not return, so the 127 below is reached only when the program cannot be
    // started.
    execv(argv[0], argv.data());
    return 127;
}

// Two temporary folders, so that the one compared before and after holds nothing of the test's
// own: folder_ has the puzzle files and is the working folder, streams_ the captured output and
// the runtime folder. Each case gets a fresh pair.
class CommandLineAttackTest : public ::testing::TestWithParam<CommandCase> {
  protected:
    TempFolder folder_;
    TempFolder streams_;
};

// Runs one table case: lay out the files, take a snapshot, run the program in a child process,
// then compare exit status, error line, printed lines and the folder. The snapshot must come after
// `arrange` and before the start, or the setup itself would count as a change.
TEST_P(CommandLineAttackTest, EndsInOneClearErrorInTimeAndChangesNothing) {
    const CommandCase& command = GetParam();
    // A restriction the machine cannot impose skips the case instead of failing it, with the
    // reason in the test report.
    if (std::string why = WhyUnavailable(command.restriction); !why.empty()) GTEST_SKIP() << why;
    if (command.asRoot && geteuid() != 0) GTEST_SKIP() << "only root may replace it";
    WriteBytes(folder_ / "puzzle.txt", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt"));
    WriteBytes(folder_ / "puzzle.tsq", ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq"));
    WriteBytes(folder_ / "dump.txt", "an earlier dump, to be kept byte for byte");
    command.arrange(folder_.path());
    std::map<std::string, std::string> before = Snapshot(folder_.path());

    std::vector<std::string> args = {HINTLOOM_CLI};
    for (const std::string& arg : command.args) args.push_back(WithFolderName(arg, folder_.path()));
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so that vector may not grow or change from
    // here until the child has started. The closing nullptr is what execv needs to find the end.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    fs::create_directory(streams_ / "runtime");
    // A runtime folder must be open to its owner only; Qt prints a warning about other
    // permissions, and that would add a line to error output that is checked to be empty or
    // exactly one line.
    fs::permissions(streams_ / "runtime", fs::perms::owner_all);
    pid_t pid = StartChild(command.restriction, streams_ / "err", [&] {
        return ExecInFolder(command, folder_.path(), streams_.path(), argv);
    });
    ChildEnd end = WaitChild(pid, kTimeLimit);

    // Stops here on a timeout, since the status, the messages and the files of a run that was cut
    // short say nothing useful.
    ASSERT_FALSE(end.timedOut) << "still running after " << kTimeLimit.count() << " s";
    EXPECT_EQ(end.status, command.status) << "signal " << end.signal;
    std::string err = ReadBytes(streams_ / "err");
    if (command.error == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        // Counting line ends checks two things at once: the message is a single line, and that
        // line is finished. The failure text is cut to 200 bytes so that a huge message does not
        // flood the report.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 200);
        EXPECT_LE(err.size(), kLongestErrorLine) << err.substr(0, 200);
        EXPECT_TRUE(err.starts_with("hintloom-cli: ")) << err.substr(0, 200);
        EXPECT_NE(err.find(WithFolderName(command.error, folder_.path())), std::string::npos)
            << err.substr(0, 200);
    }
    const std::string out = command.output == Output::Kept ? ReadBytes(streams_ / "out") : "";
    for (const std::string& line : command.printed) {
        EXPECT_NE(out.find(line), std::string::npos) << line << " is not in:\n" << out;
    }
    std::map<std::string, std::string> after = Snapshot(folder_.path());
    for (const std::string& written : command.written) {
        ASSERT_TRUE(after.contains(written)) << written << " was not written";
        if (command.checkWritten != nullptr) command.checkWritten(folder_ / written);
        after.erase(written);
        // Taking the name out of both maps lets one rule serve new files and replaced ones: for a
        // new file this erase finds nothing, for a replaced one it removes the old contents.
        before.erase(written);
    }
    // One comparison of the maps finds added, missing and changed entries alike, among them
    // leftovers of temporary files and victims reached through links.
    EXPECT_EQ(after, before) << "a file was changed or left behind";
}

// The names from the table become the test names, so a single case can be picked with a filter and
// shows up by name in a report.
INSTANTIATE_TEST_SUITE_P(Cli, CommandLineAttackTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Where memory runs out is a matter of how the threads are timed, so a batch of loose puzzles among
// small ones is checked many times, several at once, under limits about the one the solve is given;
// each run must end of itself, failing as its loose puzzles are undecided.
TEST(CheckOfABatchWithinLittleMemoryTest, EndsOfItselfHoweverTheThreadsAreTimed) {
    if (std::string why = WhyUnavailable(Restriction::SolveAddressSpace); !why.empty()) {
        GTEST_SKIP() << why;
    }
    TempFolder folder;
    // A fixed seed gives the same puzzles in each run of the test, so the variation between rounds
    // comes from the timing of the threads and not from the inputs.
    std::mt19937 random(80);
    std::vector<std::string> inputs;
    for (int i = 0; i < 8; ++i) {
        const fs::path loose = folder / ("loose-" + std::to_string(i) + ".txt");
        WriteBytes(loose, DescriptionOfPicture(100, 100, 1, LoosePicture(random)));
        inputs.push_back(loose.string());
        for (int j = 0; j < 4; ++j) {
            // i * 4 + j runs from 0 to 31, so no name repeats. Together with the 8 loose puzzles
            // that makes 40 inputs, each loose one followed by four small ones in the order given
            // to the command.
            const fs::path small = folder / ("small-" + std::to_string(i * 4 + j) + ".txt");
            WriteBytes(small, DescriptionOfPicture(40, 40, 1, LoosePicture(random, 40)));
            inputs.push_back(small.string());
        }
    }
    constexpr int kRounds = 30;
    // One run for each limit in each of the 30 rounds makes 120 runs. The values are shifted left
    // by 20 when used, so 80 becomes 83,886,080 bytes.
    constexpr rlim_t kLimits[] = {80, 90, 100, 120};  // MiB
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::pair<pid_t, fs::path>> runs;
        for (const rlim_t limit : kLimits) {
            std::vector<std::string> args = {HINTLOOM_CLI, "check", "-j", "3", "--time-limit", "2"};
            // Takes turns between the two forms of output, 15 rounds each, so that running out of
            // memory is met in both.
            if (round % 2 == 0) args.push_back("--json");
            args.insert(args.end(), inputs.begin(), inputs.end());
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            // Numbered by how many runs have started in this round, so the four that run together
            // write to different files. The next round uses the names again and cuts the files to
            // nothing.
            const fs::path err = folder / ("err-" + std::to_string(runs.size()));
            // The arguments are built before the fork, so the child has only system calls to make
            // before it becomes the program. All four children are started before the first is
            // waited for, which makes them compete for the processors and varies the timing.
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Sets the soft and the hard limit alike, so the program cannot raise its own
                // limit again. It is applied in the child alone; the test process keeps its
                // memory.
                const rlimit most{limit << 20, limit << 20};
                const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                const int devNull = open("/dev/null", O_WRONLY);
                if (setrlimit(RLIMIT_AS, &most) != 0 || errFile < 0 || devNull < 0 ||
                    dup2(errFile, STDERR_FILENO) < 0 || dup2(devNull, STDOUT_FILENO) < 0) {
                    // _exit and not exit or return: the child is still a copy of the test here,
                    // and ending normally would flush the test's buffers a second time and run its
                    // exit handlers. 126 and 127 differ from the expected 1, so a failed start
                    // cannot pass for an undecided puzzle.
                    _exit(126);
                }
                execv(argv[0], argv.data());
                _exit(127);
            }
            runs.emplace_back(pid, err);
        }
        for (const auto& [pid, err] : runs) {
            const ChildEnd end = WaitChild(pid);
            // Status 1 is the ordinary end of a check with undecided inputs. A crash or an abort
            // for lack of memory would show up as a signal instead, and the error output is added
            // to explain it. EXPECT rather than ASSERT keeps the loop going, so the other children
            // of the round are waited for too.
            EXPECT_EQ(end.status, 1) << "signal " << end.signal << ":\n" << ReadBytes(err);
        }
        // Stops after the first round that fails, once its four children have ended, rather than
        // repeat the same failure for up to 29 more rounds.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace hintloom::testing
