#include "puzzlefile/dump/readers.h"

#include <utility>

#include "base/failure.h"

namespace hintloom {

namespace {

uint32_t LittleEndian(const std::string& bytes) {
    uint32_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        value = (value << 8) | static_cast<unsigned char>(*byte);
    }
    return value;
}

int16_t AsInt16(uint32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

std::string FieldName(std::string_view field) { return "the " + std::string(field) + " field"; }

std::string TextName(std::string_view field) { return "the " + std::string(field) + " text"; }

}  // namespace

PuzzleFileReader::PuzzleFileReader(std::istream& puzzle, std::string puzzleName)
    : puzzle_(puzzle), puzzleName_(std::move(puzzleName)) {}

int16_t PuzzleFileReader::GetInteger(std::string_view field) {
    return AsInt16(LittleEndian(ReadBytes(2, FieldName(field))));
}

int32_t PuzzleFileReader::GetLong(std::string_view field) {
    return static_cast<int32_t>(LittleEndian(ReadBytes(4, FieldName(field))));
}

std::string PuzzleFileReader::GetString(std::string_view field) {
    std::size_t start = offset_;
    int16_t length = AsInt16(LittleEndian(ReadBytes(2, "the length of " + TextName(field))));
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
    return AsInt16(static_cast<uint32_t>(high == kEnd ? low : low | (high << 8)));
}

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

}  // namespace hintloom
