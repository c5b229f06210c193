// Converts a description held in memory and checks what the conversion promises: a success has
// the size the layout predicts and reads back through the dump; a failure is a Failure with a
// reason. Any other exception escapes and counts as a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/failure.h"
#include "conversion/write_it.h"
#include "description/header_lines.h"
#include "fuzz_check.h"
#include "puzzlefile/dump/dump.h"
#include "puzzlefile/encoder.h"
#include "puzzlefile/totals_check.h"

namespace hintloom::fuzzing {
namespace {

const std::string kName = "fuzz.txt";

// Bigger grids only spend the search's time filling cells; the hostile tests convert those.
constexpr int64_t kMaxCells = int64_t{1} << 12;

uint64_t HintTextBytes(const std::vector<std::string>& hints) {
    uint64_t bytes = 0;
    for (const std::string& hint : hints) bytes += 2 + hint.size();
    return bytes;
}

// 125 + t + u + C + R + W*H, counted from the fields rather than from the encoder.
uint64_t LayoutSize(const PuzzleFileRecord& record) {
    return 125 + record.Title.size() + record.Number.size() + HintTextBytes(record.ColumnHints) +
           HintTextBytes(record.RowHints) +
           static_cast<uint64_t>(record.Width) * static_cast<uint64_t>(record.Height);
}

void CheckHints(const std::vector<std::string>& hints, int16_t colourCount) {
    for (const std::string& hint : hints) {
        Require(hint.size() % 2 == 0, "a hint text is (colour, length) pairs");
        for (size_t i = 0; i < hint.size(); i += 2) {
            int colour = static_cast<unsigned char>(hint[i]);
            Require(colour >= 1 && colour <= colourCount, "a run's colour is a defined colour");
        }
    }
}

void CheckRecord(const PuzzleFileRecord& record) {
    Require(record.Width >= 1 && record.Height >= 1, "a written puzzle has a positive size");
    Require(record.ColourCount >= 1 && record.ColourCount <= 9, "a puzzle has 1 to 9 colours");
    Require(record.ColumnHints.size() == static_cast<size_t>(record.Width) &&
                record.RowHints.size() == static_cast<size_t>(record.Height),
            "one hint text per column and per row");
    CheckHints(record.ColumnHints, record.ColourCount);
    CheckHints(record.RowHints, record.ColourCount);
}

// The dump prints the head's three texts as they are, then one line per remaining 16-bit word.
void CheckDump(const std::string& bytes, const PuzzleFileRecord& record) {
    std::istringstream puzzle(bytes);
    std::ostringstream out;
    try {
        DumpPuzzleFile(puzzle, "fuzz.tsq", out);
    } catch (const Failure& failure) {
        Require(false, std::string("the dump refuses a written file: ") + failure.what());
    }
    std::string dump = out.str();
    std::string head = "Version:" + record.Header + "\r\nTitle:  " + record.Title +
                       "\r\nNumber: " + record.Number + "\r\n";
    Require(dump.starts_with(head), "the dump shows the head's texts");
    size_t words = dump.find("Other stuff:\r\n", head.size());
    Require(words != std::string::npos, "the dump has its word section");
    size_t headBytes = 65 + record.Title.size() + record.Number.size();
    size_t lines = 0;
    for (size_t at = dump.find("\r\n", words); at != std::string::npos;
         at = dump.find("\r\n", at + 2)) {
        ++lines;
    }
    Require(lines == 1 + (bytes.size() - headBytes + 1) / 2,
            "the dump prints every word after the head");
}

void CheckSuccess(const ConversionWorkspace& workspace) {
    const PuzzleFileRecord& record = workspace.Record;
    CheckRecord(record);
    StringSink sink;
    EncodeRecord(record, sink);
    Require(sink.bytes.size() == EncodedSize(record), "EncodedSize is the encoded size");
    Require(EncodedSize(record) == LayoutSize(record), "the size is 125 + t + u + C + R + W*H");
    Require(TotalsMismatchMessages(workspace).size() <= 9, "at most one message per colour");
    CheckDump(sink.bytes, record);
}

void CheckFailure(const Failure& failure) {
    Require(!failure.reason().empty(), "a failure gives a reason");
    Require(failure.file() == kName, "a failure names the description");
    Require(failure.line() >= 0, "a failure's line is 0 or a line number");
}

bool GridSmallEnough(const DescriptionSource& description) {
    ConversionWorkspace header;
    ReadHeaderLines(description, header);
    return int64_t{header.Record.Width} * header.Record.Height <= kMaxCells;
}

}  // namespace
}  // namespace hintloom::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hintloom;
    DescriptionSource description = DescriptionSource::FromText(
        fuzzing::kName, std::string(reinterpret_cast<const char*>(data), size));
    try {
        if (!fuzzing::GridSmallEnough(description)) return 0;
        fuzzing::CheckSuccess(ReadDescription(description));
    } catch (const Failure& failure) {
        fuzzing::CheckFailure(failure);
    }
    return 0;
}
