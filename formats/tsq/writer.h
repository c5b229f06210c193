#pragma once

#include <filesystem>

#include "base/safe_file.h"
#include "formats/tsq/record.h"

namespace hintloom {

// Writes the encoded record to a new file beside `path`, to be put in place by Commit.
StagedFile StagePuzzleFile(const PuzzleFileRecord& record, const std::filesystem::path& path);

// Replaces whatever file is at `path` with the encoded record, safely (see ReplaceFile).
void WritePuzzleFile(const PuzzleFileRecord& record, const std::filesystem::path& path);

}  // namespace hintloom
