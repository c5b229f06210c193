#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "puzzlefile/record.h"

namespace hintloom {

class PendingFile;

// A puzzle file written in full beside its target, not yet flushed to disk and not yet in its
// place. Dropping it leaves the target as it was and nothing beside it.
class StagedPuzzleFile {
  public:
    explicit StagedPuzzleFile(std::unique_ptr<PendingFile> file);
    StagedPuzzleFile(StagedPuzzleFile&&) noexcept;
    StagedPuzzleFile& operator=(StagedPuzzleFile&&) noexcept;
    ~StagedPuzzleFile();

    // Puts the file in its place, replacing any file there, once its bytes are on the disk (flushed
    // here unless FlushStagedFiles did it), so that even after a crash the name shows either the
    // old file or the whole new one. Throws Failure, leaving the target as it was.
    void Commit();

  private:
    friend void FlushStagedFiles(std::span<StagedPuzzleFile* const> files);

    std::unique_ptr<PendingFile> file_;
    std::optional<int> flushError_;  // the flush's errno, once flushed
};

// Writes the encoded record to a new file beside `path`; throws Failure, leaving `path` as it was.
StagedPuzzleFile StagePuzzleFile(const PuzzleFileRecord& record, const std::filesystem::path& path);

// Brings the bytes of all the staged files to the disk at once.
void FlushStagedFiles(std::span<StagedPuzzleFile* const> files);

// Replaces whatever file is at `path` with the encoded record. The bytes go to a temporary file in
// the same folder, are flushed to disk and only then renamed over `path`, so after any failure an
// existing file there is exactly as it was and no temporary file is left beside it.
void WritePuzzleFile(const PuzzleFileRecord& record, const std::filesystem::path& path);

}  // namespace hintloom
