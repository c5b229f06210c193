#include "formats/tsq/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "base/failure.h"
#include "base/little_endian.h"

namespace hintloom {

namespace {

std::string FieldName(std::string_view field) { return "the " + std::string(field) + " field"; }

std::string TextName(std::string_view field) { return "the " + std::string(field) + " text"; }

std::string SystemReason() { return std::generic_category().message(errno); }

}  // namespace

PuzzleFileReader::PuzzleFileReader(std::istream& puzzle, std::string puzzleName)
    : puzzle_(puzzle), puzzleName_(std::move(puzzleName)) {}

int16_t PuzzleFileReader::GetInteger(std::string_view field) {
    return Int16From(ReadBytes(2, FieldName(field)));
}

int32_t PuzzleFileReader::GetLong(std::string_view field) {
    return Int32From(ReadBytes(4, FieldName(field)));
}

std::string PuzzleFileReader::GetString(std::string_view field) {
    uint64_t start = offset_;
    int16_t length = Int16From(ReadBytes(2, "the length of " + TextName(field)));
    if (length < 0) {
        throw Failure(puzzleName_, TextName(field) + " at byte " + std::to_string(start) +
                                       " has a negative length " + std::to_string(length));
    }
    return ReadBytes(static_cast<std::size_t>(length), TextName(field));
}

std::optional<int16_t> PuzzleFileReader::GetWord() {
    constexpr int kEnd = std::istream::traits_type::eof();
    int low = puzzle_.get();
    if (low == kEnd) {
        return std::nullopt;
    }
    int high = puzzle_.get();
    const char bytes[2] = {static_cast<char>(low), static_cast<char>(high)};
    return Int16From(std::string_view(bytes, high == kEnd ? 1 : 2));
}

void PuzzleFileReader::Skip(uint64_t count, std::string_view what) {
    puzzle_.ignore(static_cast<std::streamsize>(count));
    if (static_cast<uint64_t>(puzzle_.gcount()) != count) {
        throw Failure(puzzleName_, "the file ends inside " + std::string(what) + " at byte " +
                                       std::to_string(offset_));
    }
    offset_ += count;
}

bool PuzzleFileReader::AtEnd() { return puzzle_.peek() == std::istream::traits_type::eof(); }

std::string PuzzleFileReader::ReadBytes(std::size_t count, const std::string& what) {
    std::string bytes(count, '\0');
    puzzle_.read(bytes.data(), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(puzzle_.gcount()) != count) {
        throw Failure(puzzleName_,
                      "the file ends inside " + what + " at byte " + std::to_string(offset_));
    }
    offset_ += count;
    return bytes;
}

PuzzleFileHead ReadPuzzleFileHead(PuzzleFileReader& reader) {
    PuzzleFileHead head;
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

PuzzleFileInput::PuzzleFileInput(const std::filesystem::path& puzzle) {
    int fd = ::open(puzzle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Failure(puzzle.string(), "cannot be opened for reading: " + SystemReason());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Failure(puzzle.string(),
                      S_ISDIR(info.st_mode)
                          ? "is a folder, not a puzzle file"
                          : "is not a regular file, so it cannot be a puzzle file");
    }
    identity_ = FileIdentity{info.st_dev, info.st_ino};
    buffer_.emplace(fd, std::ios::in);
    stream_.rdbuf(&*buffer_);
}

}  // namespace hintloom
