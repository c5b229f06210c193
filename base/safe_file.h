#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_sink.h"

namespace hintloom {

class PendingFile;

// A folder held open by its descriptor, so that what is written in it lands there whatever is
// later swapped in along its path.
class OpenFolder {
  public:
    // Takes `fd`, opened with O_PATH | O_DIRECTORY; `path` names the folder in messages.
    OpenFolder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    int fd_;
    std::filesystem::path path_;
};

// Where a file is written: its path, and the folder the path names already held open, if it is;
// then the file is made, checked and put in place in that folder, and its path only names it.
struct OutputTarget {
    // A path alone, as every caller names one, is a target.
    OutputTarget(std::filesystem::path named) : path(std::move(named)) {}  // NOLINT
    OutputTarget(const std::string& named) : path(named) {}                // NOLINT
    OutputTarget(const char* named) : path(named) {}                       // NOLINT
    OutputTarget(std::filesystem::path named, std::shared_ptr<const OpenFolder> in)
        : path(std::move(named)), folder(std::move(in)) {}

    std::filesystem::path path;
    std::shared_ptr<const OpenFolder> folder;
};

// A file written in full beside its target, not yet flushed to disk and not yet in its place.
// Dropping it leaves the target as it was and nothing beside it.
class StagedFile {
  public:
    explicit StagedFile(std::unique_ptr<PendingFile> file);
    StagedFile(StagedFile&&) noexcept;
    StagedFile& operator=(StagedFile&&) noexcept;
    ~StagedFile();

    // Puts the file in its place, replacing any file there, once its bytes are on the disk (flushed
    // here unless FlushStagedFiles did it), so that even after a crash the name shows either the
    // old file or the whole new one. Throws Failure, leaving the target as it was.
    void Commit();

    // Throws the Failure Commit would for bytes that did not reach the disk, so that a group of
    // files can be held back together before any is put in place.
    void RequireFlushed();

  private:
    friend void FlushStagedFiles(std::span<StagedFile* const> files);
    friend void ParkStagedFiles(std::span<StagedFile* const> files);

    std::unique_ptr<PendingFile> file_;
    std::optional<int> flushError_;  // the flush's errno, once flushed
};

// Writes what `write` puts into its sink to a new file beside `path`; throws Failure, leaving
// `path` as it was. `kind` names the file in the refusal of a target that is not a regular file
// ("a puzzle file"). A file it replaces gives the new one its mode, and its owner and group where
// the user may; one the user may not write (access(W_OK)) is refused.
StagedFile StageFile(const OutputTarget& path, std::string_view kind,
                     const std::function<void(ByteSink&)>& write);

// Brings the bytes of all the staged files to the disk at once; those flushed before are left.
void FlushStagedFiles(std::span<StagedFile* const> files);

// Flushes the staged files and closes each under a temporary name beside its target, for work that
// stages more files at once than may be open. Throws Failure for the first that cannot be flushed
// or named; a process killed before they are put in place leaves these names behind.
void ParkStagedFiles(std::span<StagedFile* const> files);

// Replaces whatever file is at `path`. The bytes go to a new file in the same folder, are flushed
// to disk and only then renamed over `path`, so after any failure an existing file there is exactly
// as it was and no temporary file is left beside it. A link at `path` is replaced, never written
// through.
void ReplaceFile(const OutputTarget& path, std::string_view kind,
                 const std::function<void(ByteSink&)>& write);

// As ReplaceFile, for a copy of `original` (a backup), which takes the original's mode, owner and
// group rather than those of a file it replaces, so that a copy of a private file stays private.
void ReplaceFileWithCopyOf(const std::filesystem::path& path, const std::filesystem::path& original,
                           std::string_view kind, const std::function<void(ByteSink&)>& write);

}  // namespace hintloom
