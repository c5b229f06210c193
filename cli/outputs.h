#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_identity.h"
#include "base/safe_file.h"
#include "cli/reports.h"

namespace hintloom {

// As an output, "-" is standard output, wherever a command writes one file.
inline constexpr const char* kStandardOutput = "-";

// What is wrong with where the inputs are to be written, or "" when nothing is: `namesOneFile`
// (-o names a file) with more than one input, or standard input without a file named for it.
// `what` is what -o writes ("description"); `hint`, if any, follows the first of the two.
std::string OneOutputProblem(const std::vector<std::string>& inputs, bool namesOneFile,
                             const std::string& what, const std::string& hint = "");

inline constexpr const char* kBothOutputOptions =
    "-o and --output-dir both name where to write; give one of them";

// What is wrong with `folder`, given with `option` ("--output-dir") as the folder to write in, or
// "" when nothing is: that it is a file, or something else that is not a folder. A folder that does
// not exist yet is each input's failure, named as it is written.
std::string OutputFolderProblem(const std::string& option, const std::string& folder);

// A Failure when `output` leads to the input whose identity is `input`: nothing is ever written
// over what is being read.
void RefuseToOverwriteInput(const std::string& output, const std::optional<FileIdentity>& input);

// Writes `bytes`, `what` they are ("a description"), to the file `output` the safe way, or for
// "-" into the report's standard output, where it comes out in the order of the inputs.
void WriteOutput(const OutputTarget& output, const char* what, const std::string& bytes,
                 InputReport& report);

}  // namespace hintloom
