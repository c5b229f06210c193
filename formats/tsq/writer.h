#pragma once

#include <filesystem>

#include "base/safe_file.h"
#include "formats/tsq/record.h"

namespace hintloom {

// Writes the encoded record to a new file beside `path`, to be put in place by Commit.
StagedFile StagePuzzleFile(const PuzzleFileRecord& record, const OutputTarget& path);

}  // namespace hintloom
