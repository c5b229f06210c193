#include "puzzlefile/dump/dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <optional>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "base/failure.h"
#include "base/file_identity.h"
#include "base/safe_file.h"
#include "puzzlefile/dump/readers.h"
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
    // Once the output has failed, the rest of a large file would be read for nothing.
    while (out) {
        std::optional<int16_t> word = reader.GetWord();
        if (!word) break;
        out << Number(*word) << Number(FloorDiv(*word, 256)) << Number(*word % 256) << kLineEnd;
    }
}

std::string SystemReason() { return std::generic_category().message(errno); }

std::filesystem::path TempFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        throw Failure("the temporary folder", error.message());
    }
    return folder;
}

// Passes the dump text on to the file being written; a failed write ends the dump.
class SinkBuffer : public std::streambuf {
  public:
    explicit SinkBuffer(ByteSink& sink) : sink_(sink) {}

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        sink_.Write(data, static_cast<std::size_t>(size));
        return size;
    }

    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            char byte = traits_type::to_char_type(c);
            sink_.Write(&byte, 1);
        }
        return traits_type::not_eof(c);
    }

  private:
    ByteSink& sink_;
};

// An open puzzle file, read through a stream.
class PuzzleFileInput {
  public:
    // Opening a named pipe would wait for a writer, perhaps forever, so the file is opened without
    // waiting and refused unless it is a regular file; a device such as /dev/zero would never end.
    explicit PuzzleFileInput(const std::filesystem::path& puzzle)
        : fd_(::open(puzzle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) {
            throw Failure(puzzle.string(), "cannot be opened for reading: " + SystemReason());
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd_);
            throw Failure(puzzle.string(), S_ISDIR(info.st_mode)
                                               ? "is a folder, not a puzzle file"
                                               : "is not a regular file, so it cannot be a puzzle "
                                                 "file");
        }
        identity_ = FileIdentity{info.st_dev, info.st_ino};
        buffer_.emplace(fd_, std::ios::in);
        stream_.rdbuf(&*buffer_);
    }
    PuzzleFileInput(const PuzzleFileInput&) = delete;
    PuzzleFileInput& operator=(const PuzzleFileInput&) = delete;

    std::istream& stream() { return stream_; }
    const FileIdentity& identity() const { return identity_; }

  private:
    int fd_;
    FileIdentity identity_;
    std::optional<__gnu_cxx::stdio_filebuf<char>> buffer_;  // closes fd_
    std::istream stream_{nullptr};
};

}  // namespace

void DumpPuzzleFile(std::istream& puzzle, const std::string& puzzleName, std::ostream& out) {
    PuzzleFileReader reader(puzzle, puzzleName);
    PrintHead(ReadHead(reader), out);
    PrintWords(reader, out);
}

void DumpPuzzleFile(const std::filesystem::path& puzzle, std::ostream& out) {
    PuzzleFileInput file(puzzle);
    DumpPuzzleFile(file.stream(), puzzle.string(), out);
}

std::filesystem::path FixedDumpPuzzlePath() { return TempFolder() / "test1.tsq"; }

std::filesystem::path FixedDumpTextPath() { return TempFolder() / "test1_out.TXT"; }

void DumpPuzzleFileTo(const std::filesystem::path& puzzle, const std::filesystem::path& text) {
    PuzzleFileInput file(puzzle);
    if (LeadsTo(text, file.identity())) {
        throw Failure(text.string(),
                      "is the puzzle file itself; choose another name for the dump text");
    }
    PuzzleFileReader reader(file.stream(), puzzle.string());
    PuzzleFileRecord head = ReadHead(reader);
    ReplaceFile(text, "the dump text", [&](ByteSink& sink) {
        SinkBuffer buffer(sink);
        std::ostream out(&buffer);
        out.exceptions(std::ios::badbit);
        PrintHead(head, out);
        PrintWords(reader, out);
    });
}

}  // namespace hintloom
