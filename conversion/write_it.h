#pragma once

#include <filesystem>
#include <vector>

#include "base/safe_file.h"
#include "base/source.h"
#include "conversion/totals_check.h"
#include "formats/description/description.h"

namespace hintloom {

// Reads the whole description, checking on the way what a puzzle file needs, in the order a
// conversion always has: the header lines, the size, the colours, both hint sections, the texts.
Description ReadDescription(const DescriptionSource& source);

// Converts the description into the puzzle file at `output`, replacing any file there only once
// the new one is complete. Returns the colours whose totals differ, lowest first; throws Failure,
// leaving any existing output untouched.
std::vector<TotalsMismatch> WriteIt(const DescriptionSource& source,
                                    const std::filesystem::path& output);
std::vector<TotalsMismatch> WriteIt(const std::filesystem::path& input,
                                    const std::filesystem::path& output);

// A conversion whose puzzle file is written but not yet in its place, and its totals mismatches.
struct StagedConversion {
    StagedFile file;
    std::vector<TotalsMismatch> mismatches;
};

// WriteIt up to the puzzle file's commit, so that a batch can flush all its files to disk at once.
StagedConversion StageIt(const DescriptionSource& source, const std::filesystem::path& output);

// Reads and checks without writing anything; returns the totals mismatches.
std::vector<TotalsMismatch> CheckIt(const DescriptionSource& source);

// The output name proposed for an input: its file name's extension replaced by "tsq".
std::filesystem::path ProposedOutputPath(const std::filesystem::path& input);

}  // namespace hintloom
