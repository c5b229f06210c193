#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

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

  private:
    std::string ReadBytes(std::size_t count, const std::string& what);

    std::istream& puzzle_;
    std::string puzzleName_;
    std::size_t offset_ = 0;
};

}  // namespace hintloom
