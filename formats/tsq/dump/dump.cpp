#include "formats/tsq/dump/dump.h"

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "base/failure.h"
#include "base/file_identity.h"
#include "base/safe_file.h"
#include "formats/tsq/reader.h"

namespace hintloom {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// A number as the dump prints it: a space or a minus sign, the digits, and one space after.
std::string Number(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

// Numbered from 1, so "Colour1" shows Colours[0].
std::string ColourLine(std::size_t number, int32_t colour) {
    return "Colour" + std::to_string(number) + ":" + Number(FloorDiv(colour, 65536)) +
           Number(FloorDiv(colour, 256) % 256) + Number(colour % 256);
}

// Everything after the head is dumped as plain words.
void PrintHead(const PuzzleFileHead& head, std::ostream& out) {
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

}  // namespace

void DumpPuzzleFile(std::istream& puzzle, const std::string& puzzleName, std::ostream& out) {
    PuzzleFileReader reader(puzzle, puzzleName);
    PrintHead(ReadPuzzleFileHead(reader), out);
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
    RefuseToWriteOver(text, file.identity(), "the puzzle file", "for the dump text");
    PuzzleFileReader reader(file.stream(), puzzle.string());
    PuzzleFileHead head = ReadPuzzleFileHead(reader);
    ReplaceFile(text, "the dump text", [&](ByteSink& sink) {
        SinkBuffer buffer(sink);
        std::ostream out(&buffer);
        out.exceptions(std::ios::badbit);
        PrintHead(head, out);
        PrintWords(reader, out);
    });
}

}  // namespace hintloom
