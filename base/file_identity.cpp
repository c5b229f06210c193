#include "base/file_identity.h"

#include <sys/stat.h>

namespace hintloom {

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

bool LeadsTo(const std::filesystem::path& path, const std::optional<FileIdentity>& identity) {
    return identity && IdentityOf(path) == identity;
}

}  // namespace hintloom
