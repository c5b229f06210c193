#include "puzzlefile/dump/dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <utility>

#include "puzzlefile/dump/readers.h"
#include "puzzlefile/failure.h"
#include "puzzlefile/record.h"

namespace hintloom {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// A number as the dump prints it: a space or a minus sign, the digits, and one space after.
std::string Number(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

// The fields in front of the column hints; everything after them is dumped as plain words.
PuzzleFileRecord ReadHead(PuzzleFileReader& reader) {
    PuzzleFileRecord head;
    head.Header = reader.GetString("Header");
    head.Title = reader.GetString("Title");
    head.Number = reader.GetString("Number");
    head.Width = reader.GetInteger("Width");
    head.Height = reader.GetInteger("Height");
    head.ColourCount = reader.GetInteger("ColourCount");
    for (std::size_t i = 0; i < head.Colours.size(); ++i) {
        head.Colours[i] = reader.GetLong("Colours[" + std::to_string(i) + "]");
    }
    return head;
}

// Numbered from 1, so "Colour1" shows Colours[0].
std::string ColourLine(std::size_t number, int32_t colour) {
    return "Colour" + std::to_string(number) + ":" + Number(FloorDiv(colour, 65536)) +
           Number(FloorDiv(colour, 256) % 256) + Number(colour % 256);
}

void PrintHead(const PuzzleFileRecord& head, std::ostream& out) {
    out << "Version:" << head.Header << kLineEnd;
    out << "Title:  " << head.Title << kLineEnd;
    out << "Number: " << head.Number << kLineEnd;
    out << "Cols:   " << Number(head.Width) << kLineEnd;
    out << "Rows:   " << Number(head.Height) << kLineEnd;
    out << "Colours:" << Number(head.ColourCount) << kLineEnd;
    for (std::size_t i = 0; i < head.Colours.size(); ++i) {
        out << ColourLine(i + 1, head.Colours[i]) << kLineEnd;
    }
}

void PrintWords(PuzzleFileReader& reader, std::ostream& out) {
    out << "Other stuff:" << kLineEnd;
    while (auto word = reader.GetWord()) {
        out << Number(*word) << Number(FloorDiv(*word, 256)) << Number(*word % 256) << kLineEnd;
    }
}

std::string SystemReason() { return std::generic_category().message(errno); }

// The text file lives in a folder every user can write to, so whatever already sits at its name is
// checked before a byte of it changes: links and other users' files are left alone.
class OwnTextFile {
  public:
    explicit OwnTextFile(const std::filesystem::path& path) : path_(path) {
        descriptor_ =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (descriptor_ < 0) {
            throw Failure(path_.string(), errno == ELOOP
                                              ? "is a symbolic link, which is never written through"
                                              : "cannot be created: " + SystemReason());
        }
        try {
            EmptyIfOwnRegularFile();
        } catch (...) {
            ::close(descriptor_);
            throw;
        }
    }
    OwnTextFile(const OwnTextFile&) = delete;
    OwnTextFile& operator=(const OwnTextFile&) = delete;
    ~OwnTextFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) {
                throw Failure(path_.string(), "cannot be written: " + SystemReason());
            }
            bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
        }
    }

    void Close() {
        int result = ::close(std::exchange(descriptor_, -1));
        if (result != 0) {
            throw Failure(path_.string(), "cannot be written: " + SystemReason());
        }
    }

  private:
    // Emptied only after the checks, so that a hard link to another file is never truncated.
    void EmptyIfOwnRegularFile() const {
        struct stat info {};
        if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_nlink != 1) {
            throw Failure(path_.string(),
                          "is not a regular file of the current user with a single link, so it is "
                          "left alone");
        }
        if (::ftruncate(descriptor_, 0) != 0) {
            throw Failure(path_.string(), "cannot be emptied: " + SystemReason());
        }
    }

    std::filesystem::path path_;
    int descriptor_ = -1;
};

std::filesystem::path TempFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        throw Failure("the temporary folder", error.message());
    }
    return folder;
}

// Only the head can fail, so once it is read the dump streams straight into the text file,
// whatever the size of the puzzle file.
class TextFileBuffer : public std::streambuf {
  public:
    explicit TextFileBuffer(OwnTextFile& file) : file_(file) { Reset(); }

  protected:
    int_type overflow(int_type c) override {
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        Drain();
        return 0;
    }

  private:
    void Reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    void Drain() {
        file_.Write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
        Reset();
    }

    OwnTextFile& file_;
    std::array<char, 1 << 16> buffer_{};
};

std::ifstream OpenPuzzleFile(const std::filesystem::path& puzzle) {
    std::ifstream file(puzzle, std::ios::binary);
    if (!file.is_open()) {
        throw Failure(puzzle.string(), "cannot be opened for reading: " + SystemReason());
    }
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(puzzle, error);
    if (std::filesystem::is_directory(status)) {
        throw Failure(puzzle.string(), "is a folder, not a puzzle file");
    }
    // A device such as /dev/zero would never end.
    if (!std::filesystem::is_regular_file(status)) {
        throw Failure(puzzle.string(), "is not a regular file, so it cannot be a puzzle file");
    }
    return file;
}

}  // namespace

void DumpPuzzleFile(std::istream& puzzle, const std::string& puzzleName, std::ostream& out) {
    PuzzleFileReader reader(puzzle, puzzleName);
    PrintHead(ReadHead(reader), out);
    PrintWords(reader, out);
}

void DumpPuzzleFile(const std::filesystem::path& puzzle, std::ostream& out) {
    std::ifstream file = OpenPuzzleFile(puzzle);
    DumpPuzzleFile(file, puzzle.string(), out);
}

std::filesystem::path FixedDumpPuzzlePath() { return TempFolder() / "test1.tsq"; }

std::filesystem::path FixedDumpTextPath() { return TempFolder() / "test1_out.TXT"; }

void DumpPuzzleFileTo(const std::filesystem::path& puzzle, const std::filesystem::path& text) {
    std::ifstream file = OpenPuzzleFile(puzzle);
    PuzzleFileReader reader(file, puzzle.string());
    PuzzleFileRecord head = ReadHead(reader);
    OwnTextFile textFile(text);
    TextFileBuffer buffer(textFile);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    PrintHead(head, out);
    PrintWords(reader, out);
    out.flush();
    textFile.Close();
}

}  // namespace hintloom
