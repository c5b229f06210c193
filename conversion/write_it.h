#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "description/source.h"
#include "puzzlefile/workspace.h"
#include "puzzlefile/writer.h"

namespace hintloom {

// Reads the whole description: header lines, record completion, both hint sections.
ConversionWorkspace ReadDescription(const DescriptionSource& description);

// Converts the description into the puzzle file at `output`, replacing any file there only once
// the new one is complete. Returns the totals mismatch messages (CR LF inside), lowest colour
// first; throws Failure, leaving any existing output untouched.
std::vector<std::string> WriteIt(const DescriptionSource& description,
                                 const std::filesystem::path& output);
std::vector<std::string> WriteIt(const std::filesystem::path& input,
                                 const std::filesystem::path& output);

// A conversion whose puzzle file is written but not yet in its place, and its mismatch messages.
struct StagedConversion {
    StagedFile file;
    std::vector<std::string> messages;
};

// WriteIt up to the puzzle file's commit, so that a batch can flush all its files to disk at once.
StagedConversion StageIt(const DescriptionSource& description, const std::filesystem::path& output);

// Reads and checks without writing anything; returns the mismatch messages.
std::vector<std::string> CheckIt(const DescriptionSource& description);

// The output name proposed for an input: its file name's extension replaced by "tsq".
std::filesystem::path ProposedOutputPath(const std::filesystem::path& input);

}  // namespace hintloom
