#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_identity.h"

namespace hintloom {

// Reads a puzzle file strictly forward from its first byte. It counts the bytes of the fields it
// has read so that a file which ends too early is reported at the field and offset where it broke
// off.
class PuzzleFileReader {
  public:
    PuzzleFileReader(std::istream& puzzle, std::string puzzleName);

    // Little-endian signed 16-bit and 32-bit numbers; `field` names them in failures.
    int16_t GetInteger(std::string_view field);
    int32_t GetLong(std::string_view field);
    // A 16-bit byte count, then that many bytes; a negative count is a failure.
    std::string GetString(std::string_view field);
    // The next 16-bit word, or nothing at the end of the file. A lone last byte is the low byte of
    // a word whose high byte is 0, so an odd-length file still shows every byte.
    std::optional<int16_t> GetWord();
    // Passes over `count` bytes that must be there.
    void Skip(uint64_t count, std::string_view what);
    bool AtEnd();

    // Where the next byte is read from, counted from 0.
    uint64_t offset() const { return offset_; }
    const std::string& name() const { return puzzleName_; }

  private:
    std::string ReadBytes(std::size_t count, const std::string& what);

    std::istream& puzzle_;
    std::string puzzleName_;
    uint64_t offset_ = 0;
};

// The fields in front of the column hints.
struct PuzzleFileHead {
    std::string Header;
    std::string Title;
    std::string Number;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t ColourCount = 0;
    std::array<int32_t, 7> Colours{};
};

PuzzleFileHead ReadPuzzleFileHead(PuzzleFileReader& reader);

// A puzzle file open for reading. Opening a named pipe would wait for a writer, perhaps forever,
// so the file is opened without waiting and refused unless it is a regular file; a device such as
// /dev/zero would never end.
class PuzzleFileInput {
  public:
    explicit PuzzleFileInput(const std::filesystem::path& puzzle);
    PuzzleFileInput(const PuzzleFileInput&) = delete;
    PuzzleFileInput& operator=(const PuzzleFileInput&) = delete;

    std::istream& stream() { return stream_; }
    const FileIdentity& identity() const { return identity_; }

  private:
    FileIdentity identity_;
    std::optional<__gnu_cxx::stdio_filebuf<char>> buffer_;  // closes the file
    std::istream stream_{nullptr};
};

}  // namespace hintloom
