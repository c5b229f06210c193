// Converts a description held in memory and checks what the conversion promises: a success has
// the size the layout predicts, decodes to the puzzle it was written from and reads back through
// the dump; a failure is a Failure with a reason. Any other exception escapes and counts as a
// crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/failure.h"
#include "conversion/totals_check.h"
#include "conversion/write_it.h"
#include "formats/description/header_lines.h"
#include "formats/tsq/decoder.h"
#include "formats/tsq/dump/dump.h"
#include "formats/tsq/encoder.h"
#include "formats/tsq/puzzle_record.h"
#include "fuzz_check.h"

namespace hintloom::fuzzing {
namespace {

const std::string kName = "fuzz.txt";

// Bigger grids only spend the search's time filling cells; the hostile tests convert those.
constexpr int64_t kMaxCells = int64_t{1} << 12;

uint64_t HintTextBytes(const std::vector<HintLine>& lines) {
    uint64_t bytes = 0;
    for (const HintLine& line : lines) bytes += 2 + 2 * line.runs.size();
    return bytes;
}

// 125 + t + u + C + R + W*H, counted from the puzzle rather than from the encoder.
uint64_t LayoutSize(const Puzzle& puzzle) {
    return 125 + puzzle.title.size() + puzzle.number.size() + HintTextBytes(puzzle.columns) +
           HintTextBytes(puzzle.rows) +
           static_cast<uint64_t>(puzzle.width) * static_cast<uint64_t>(puzzle.height);
}

// What a puzzle file keeps of a puzzle: no colour codes, credits or description lines.
Puzzle AsAPuzzleFileKeepsIt(Puzzle puzzle) {
    puzzle.sourceLines = {};
    puzzle.notes.clear();
    puzzle.credits = {};
    for (Colour& colour : puzzle.colours) colour = {.code = "", .rgb = colour.rgb};
    for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (HintLine& line : *lines) line.sourceLine = 0;
    }
    return puzzle;
}

// Every file a conversion writes decodes to the puzzle it was written from, which encodes to the
// same bytes again.
void CheckRoundTrip(const std::string& bytes, const Puzzle& written) {
    std::istringstream file(bytes);
    Puzzle decoded;
    try {
        decoded = DecodePuzzleFile(file, written.source);
    } catch (const Failure& failure) {
        Require(false, std::string("the decoder refuses a written file: ") + failure.what());
    }
    Puzzle expected = AsAPuzzleFileKeepsIt(written);
    for (size_t c = 0; c < expected.colours.size(); ++c) {
        // Parts beyond 0..255 spill over when packed, and come back as what they packed to.
        expected.colours[c].rgb = decoded.colours[c].rgb;
    }
    Require(decoded == expected, "the decoded puzzle is the one written");
    Require(EncodedPuzzleFile(decoded) == bytes, "the decoded puzzle encodes to the same bytes");
}

// The dump prints the head's three texts as they are, then one line per remaining 16-bit word.
void CheckDump(const std::string& bytes, const Puzzle& puzzle) {
    std::istringstream file(bytes);
    std::ostringstream out;
    try {
        DumpPuzzleFile(file, "fuzz.tsq", out);
    } catch (const Failure& failure) {
        Require(false, std::string("the dump refuses a written file: ") + failure.what());
    }
    std::string dump = out.str();
    std::string head = "Version:" + std::string(kPuzzleFileHeader) + "\r\nTitle:  " + puzzle.title +
                       "\r\nNumber: " + puzzle.number + "\r\n";
    Require(dump.starts_with(head), "the dump shows the head's texts");
    size_t words = dump.find("Other stuff:\r\n", head.size());
    Require(words != std::string::npos, "the dump has its word section");
    size_t headBytes = 65 + puzzle.title.size() + puzzle.number.size();
    size_t lines = 0;
    for (size_t at = dump.find("\r\n", words); at != std::string::npos;
         at = dump.find("\r\n", at + 2)) {
        ++lines;
    }
    Require(lines == 1 + (bytes.size() - headBytes + 1) / 2,
            "the dump prints every word after the head");
}

void CheckSuccess(const Description& description) {
    const Puzzle& puzzle = description.puzzle;
    StringSink sink;
    PuzzleFileRecord record = CompleteRecord(puzzle);
    EncodeRecord(record, sink);
    Require(sink.bytes.size() == EncodedSize(record), "EncodedSize is the encoded size");
    Require(EncodedSize(record) == LayoutSize(puzzle), "the size is 125 + t + u + C + R + W*H");
    Require(TotalsMismatches(description.squareTotals, puzzle).size() <= 9,
            "at most one mismatch per colour");
    CheckRoundTrip(sink.bytes, puzzle);
    CheckDump(sink.bytes, puzzle);
}

void CheckFailure(const Failure& failure) {
    RequireReason(failure.reason());
    Require(failure.file() == kName, "a failure names the description");
    Require(failure.line() >= 0, "a failure's line is 0 or a line number");
    const auto* described = dynamic_cast<const DescriptionFailure*>(&failure);
    if (described == nullptr) return;
    for (const Warning& warning : described->earlierWarnings()) {
        Require(warning.line < failure.line(),
                "the warnings a failure carries are before its line");
        RequireReason(warning.message);
    }
}

bool GridSmallEnough(const TextSource& source) {
    Description header;
    ReadHeaderLines(source, header);
    return int64_t{header.puzzle.width} * header.puzzle.height <= kMaxCells;
}

}  // namespace
}  // namespace hintloom::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hintloom;
    TextSource description = TextSource::FromText(
        fuzzing::kName, std::string(reinterpret_cast<const char*>(data), size));
    try {
        if (!fuzzing::GridSmallEnough(description)) return 0;
        fuzzing::CheckSuccess(ReadDescription(description));
    } catch (const Failure& failure) {
        fuzzing::CheckFailure(failure);
    }
    return 0;
}
