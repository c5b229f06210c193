#pragma once

#include <filesystem>
#include <vector>

#include "base/safe_file.h"
#include "base/source.h"
#include "conversion/totals_check.h"
#include "formats/description/description.h"

namespace hintloom {

// How the title and number go into the puzzle file: as their bytes stand (the default), or read as
// UTF-8 and written in the Windows-1252 bytes the game shows.
enum class TextEncoding { AsWritten, Utf8 };

struct ConversionOptions {
    TextEncoding encoding = TextEncoding::AsWritten;
};

// Reads the whole description, checking on the way what a puzzle file needs, in the order a
// conversion always has: the header lines, the size, the colours, both hint sections, the texts.
// Its warnings are in line order.
Description ReadDescription(const TextSource& source, const ConversionOptions& options = {});

// Converts the description into the puzzle file at `output`, replacing any file there only once
// the new one is complete. Returns the colours whose totals differ, lowest first; throws Failure,
// leaving any existing output untouched.
std::vector<TotalsMismatch> WriteIt(const TextSource& source, const std::filesystem::path& output);
std::vector<TotalsMismatch> WriteIt(const std::filesystem::path& input,
                                    const std::filesystem::path& output);

// What a conversion found beside the puzzle: the description's warnings, the totals mismatches.
struct ConversionReport {
    std::string source;  // how messages name the description
    std::vector<Warning> warnings;
    std::vector<TotalsMismatch> mismatches;
};

// A conversion whose puzzle file is written but not yet in its place, and its report.
struct StagedConversion {
    StagedFile file;
    ConversionReport report;
};

// WriteIt up to the puzzle file's commit, so that a batch can flush all its files to disk at once.
StagedConversion StageConversion(const TextSource& source, const OutputTarget& output,
                                 const ConversionOptions& options = {});

// A conversion whose puzzle file is made in memory, for standard output, and its report.
struct EncodedConversion {
    std::string bytes;
    ConversionReport report;
};

EncodedConversion ConvertInMemory(const TextSource& source, const ConversionOptions& options = {});

// A puzzle read and checked without writing anything, and what was found.
struct CheckedPuzzle {
    Puzzle puzzle;
    ConversionReport report;
    // The picture an imported file gave, if it gave one: see ImportedPuzzle.
    std::vector<uint8_t> goal;
};

CheckedPuzzle CheckDescription(const TextSource& source);

// The output name proposed for an input: its file name's extension replaced by "tsq".
std::filesystem::path ProposedOutputPath(const std::filesystem::path& input);

}  // namespace hintloom
