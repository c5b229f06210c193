#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace hintloom {

// What a file is whatever name leads to it: a symbolic link, a hard link, ./ and ../ spellings and
// a redirected standard input all come to the same device and inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of an open file, or of the file a path leads to; nothing when there is none.
std::optional<FileIdentity> IdentityOf(int fd);
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// A Failure when `output` leads to the file being read, whatever name leads there: writing over it
// would lose it. `input` says what it is ("the description") and `choose` how to name another
// output ("for the puzzle file").
void RefuseToWriteOver(const std::filesystem::path& output,
                       const std::optional<FileIdentity>& input, const std::string& what,
                       const std::string& choose);

}  // namespace hintloom
