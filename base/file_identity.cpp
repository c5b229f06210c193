#include "base/file_identity.h"

#include <sys/stat.h>

#include "base/failure.h"

namespace hintloom {

namespace {

// Whether `path` leads to the file `identity` names; false when nothing is there.
bool LeadsTo(const std::filesystem::path& path, const std::optional<FileIdentity>& identity) {
    return identity && IdentityOf(path) == identity;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

void RefuseToWriteOver(const std::filesystem::path& output,
                       const std::optional<FileIdentity>& input, const std::string& what,
                       const std::string& choose) {
    if (LeadsTo(output, input)) {
        throw Failure(output.string(), "is " + what + " itself; choose another name " + choose);
    }
}

}  // namespace hintloom
