#pragma once

#include <filesystem>

#include "puzzlefile/record.h"

namespace hintloom {

// Replaces whatever file is at `path` with the encoded record. The bytes go to a temporary file in
// the same folder, are flushed to disk and only then renamed over `path`, so after any failure an
// existing file there is exactly as it was and no temporary file is left beside it.
void WritePuzzleFile(const PuzzleFileRecord& record, const std::filesystem::path& path);

}  // namespace hintloom
