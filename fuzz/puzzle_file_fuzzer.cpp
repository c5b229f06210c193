// Reads any bytes as a puzzle file. The dump must refuse exactly the files whose head cannot be
// read, writing nothing then, and otherwise print the head's texts and every word after it. The
// decoder refuses with a Failure or gives a puzzle that encodes to a file of the same size, which
// decodes to that puzzle again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "formats/tsq/decoder.h"
#include "formats/tsq/dump/dump.h"
#include "formats/tsq/puzzle_record.h"
#include "fuzz_check.h"

namespace hintloom::fuzzing {
namespace {

// The head: three texts (a signed 16-bit length, then the bytes), three 16-bit numbers and seven
// 32-bit colours.
constexpr size_t kHeadNumberBytes = 3 * 2 + 7 * 4;

struct Head {
    std::string_view texts[3];
    size_t end = 0;
};

// The head as the dump must read it, or nothing where the dump must refuse the file.
std::optional<Head> ReadHead(std::string_view bytes) {
    Head head;
    size_t at = 0;
    for (std::string_view& text : head.texts) {
        if (bytes.size() - at < 2) return std::nullopt;
        auto length = static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                                           static_cast<unsigned char>(bytes[at + 1]) << 8);
        at += 2;
        if (length < 0 || bytes.size() - at < static_cast<size_t>(length)) return std::nullopt;
        text = bytes.substr(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
    }
    if (bytes.size() - at < kHeadNumberBytes) return std::nullopt;
    head.end = at + kHeadNumberBytes;
    return head;
}

size_t CountLines(std::string_view text) {
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

void CheckDump(std::string_view bytes, const Head& head, std::string_view dump) {
    std::string texts = "Version:" + std::string(head.texts[0]) +
                        "\r\nTitle:  " + std::string(head.texts[1]) +
                        "\r\nNumber: " + std::string(head.texts[2]) + "\r\n";
    Require(dump.starts_with(texts), "the dump shows the head's texts as they are");
    size_t words = dump.find("Other stuff:\r\n", texts.size());
    Require(words != std::string_view::npos, "the dump has its word section");
    Require(CountLines(dump.substr(texts.size(), words - texts.size())) == 3 + 7,
            "three numbers and seven colours stand between the texts and the words");
    Require(CountLines(dump.substr(words)) == 1 + (bytes.size() - head.end + 1) / 2,
            "every word after the head, and a lone last byte, gets a line");
    Require(dump.ends_with("\r\n"), "every dump line ends with CR LF");
}

void CheckDecoder(const std::string& bytes) {
    std::istringstream file(bytes);
    Puzzle puzzle;
    try {
        puzzle = DecodePuzzleFile(file, "fuzz.tsq");
    } catch (const Failure& failure) {
        RequireReason(failure.reason());
        return;
    }
    std::string encoded = EncodedPuzzleFile(puzzle);
    Require(encoded.size() == bytes.size(), "a decoded puzzle encodes to a file of the same size");
    std::istringstream again(encoded);
    Require(DecodePuzzleFile(again, "fuzz.tsq") == puzzle, "its encoding decodes to it again");
}

}  // namespace
}  // namespace hintloom::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hintloom;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::CheckDecoder(bytes);
    std::optional<fuzzing::Head> head = fuzzing::ReadHead(bytes);
    std::istringstream puzzle(bytes);
    std::ostringstream out;
    try {
        DumpPuzzleFile(puzzle, "fuzz.tsq", out);
    } catch (const Failure& failure) {
        fuzzing::Require(!head, std::string("the dump refuses a readable head: ") + failure.what());
        fuzzing::RequireReason(failure.reason());
        fuzzing::Require(out.str().empty(), "nothing is written when the head cannot be read");
        return 0;
    }
    fuzzing::Require(head.has_value(), "the dump accepts only a readable head");
    fuzzing::CheckDump(bytes, *head, out.str());
    return 0;
}
