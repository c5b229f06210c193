#include "base/safe_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/removed_on_signal.h"

namespace hintloom {

namespace {

constexpr size_t kWriteBuffer = size_t{1} << 20;
constexpr int kNameAttempts = 100;
constexpr size_t kNameStemBytes = 64;

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// In pieces of at most a megabyte: Linux takes several times longer to write a gigabyte of cells in
// one call than in pieces.
void WriteAll(int fd, const char* data, size_t size, const std::string& name) {
    while (size > 0) {
        ssize_t written = write(fd, data, std::min(size, kWriteBuffer));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw Failure(name, Reason("cannot write"));
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// Gathers the many small fields into large writes; large blocks such as the cells go straight
// through.
class FileSink : public ByteSink {
  public:
    FileSink(int fd, const std::string& name) : fd_(fd), name_(name) {
        buffer_.reserve(kWriteBuffer);
    }

    void Write(const char* data, size_t size) override {
        if (buffer_.size() + size > kWriteBuffer) Flush();
        if (size >= kWriteBuffer) {
            WriteAll(fd_, data, size, name_);
        } else {
            buffer_.insert(buffer_.end(), data, data + size);
        }
    }

    void Flush() {
        WriteAll(fd_, buffer_.data(), buffer_.size(), name_);
        buffer_.clear();
    }

  private:
    int fd_;
    const std::string& name_;
    std::vector<char> buffer_;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A target as the calls ending in "at" take it: the path from the current folder, or the file's
// name in the folder held open.
struct TargetAt {
    explicit TargetAt(const OutputTarget& target)
        : folder(target.folder),
          at(folder ? folder->fd() : AT_FDCWD),
          path(folder ? target.path.filename() : target.path),
          name(target.path.string()) {}

    std::shared_ptr<const OpenFolder> folder;  // keeps `at` open
    int at;
    std::filesystem::path path;  // relative to `at`
    std::string name;            // for messages
};

// Only the start of the target's name, so that a target whose name is near the system's limit
// still gets a temporary name that fits.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return FolderOf(target) / ("." + target.filename().string().substr(0, kNameStemBytes) + "." +
                               std::to_string(random() % 1'000'000'000) + ".tmp");
}

// The file at `target` that the new one replaces, if any; a Failure for a target that no file
// replaces, or one this user could not write in place, since a careful saver leaves a file it may
// not write alone rather than swap it behind its owner's back. A link is replaced, not followed.
std::optional<struct stat> RequireReplaceableTarget(const TargetAt& target, std::string_view kind) {
    struct stat info {};
    if (fstatat(target.at, target.path.c_str(), &info, 0) != 0) return std::nullopt;
    if (S_ISDIR(info.st_mode)) {
        throw Failure(target.name, "is a folder; choose a file name to write to");
    }
    if (!S_ISREG(info.st_mode)) {
        throw Failure(target.name,
                      "is not a regular file; only a file can be replaced by " + std::string(kind));
    }
    if (fstatat(target.at, target.path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    if (faccessat(target.at, target.path.c_str(), W_OK, 0) != 0) {
        throw Failure(target.name, Reason("may not be written, so it is left as it was"));
    }
    return info;
}

// The new file takes the replaced one's owner and group where this user may give them, and its
// mode; a group it could not keep gets none of the group's rights, so that no one gains a right
// to read the file that they did not have.
void KeepOwnerAndMode(int fd, const struct stat& old, const std::string& name) {
    // Only root gives a file away; an owner may give it to a group of their own. What was kept
    // is read back below.
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    struct stat now {};
    if (fstat(fd, &now) != 0) throw Failure(name, Reason("cannot read the new file's mode"));
    mode_t mode = old.st_mode & 07777;
    if (now.st_gid != old.st_gid) mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
    if (now.st_uid != old.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    // Some file systems (FAT among them) keep no modes; there the new file grants what the old did.
    bool grantsMore = (now.st_mode & ~mode & 0777) != 0;
    if (fchmod(fd, mode) != 0 && grantsMore) {
        throw Failure(name, Reason("cannot give the new file the mode of the one it replaces"));
    }
}

// File systems on which a flush of the whole file system writes out every file's data and flushes
// the disk, as fsync does for one file. Elsewhere (network and user-space file systems among them)
// it may do less, so each file is flushed on its own.
bool FlushesAsAWhole(int fd) {
    constexpr unsigned long kKnown[] = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                        F2FS_SUPER_MAGIC, TMPFS_MAGIC};
    struct statfs info {};
    if (fstatfs(fd, &info) != 0) return false;
    return std::ranges::find(kKnown, static_cast<unsigned long>(info.f_type)) != std::end(kKnown);
}

// Set in the environment, files are staged under temporary names even where the file system could
// keep them unnamed, as on file systems that cannot; for tests of that way.
bool NamedTemporariesOnly() {
    static const bool named = std::getenv("HINTLOOM_NAMED_TEMPORARY_FILES") != nullptr;
    return named;
}

// Errors that no way of creating a file in the folder gets past.
bool FolderRefuses(int error) {
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == EROFS ||
           error == EPERM;
}

}  // namespace

// A file being written beside its target. Where the system allows, it has no name until it is
// complete, so not even a killed process leaves it behind; elsewhere a signal that ends the
// process removes it.
class PendingFile {
  public:
    explicit PendingFile(const TargetAt& target) : target_(target) {
        if (!NamedTemporariesOnly()) {
            fd_ = openat(target_.at, FolderOf(target_.path).c_str(),
                         O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ >= 0) return;
            // Any other error may only say that the file system cannot keep a file unnamed.
            if (FolderRefuses(errno)) RefuseToCreate();
        }
        CreateNamed();
    }

    ~PendingFile() {
        if (fd_ >= 0) close(fd_);
        if (temporary_.held()) unlinkat(target_.at, temporaryAt_.c_str(), 0);
    }

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return target_.name; }

    // Closed under a temporary name, so that a file waiting to be put in place holds no
    // descriptor.
    void Park() {
        if (!temporary_.held()) GiveName();
        close(fd_);
        fd_ = -1;
    }

    // Only called once the bytes are on the disk. The folder itself is not flushed: at worst a
    // crash brings back the old file, and a batch of thousands is not slowed by a folder flush for
    // each.
    void Commit() {
        // Where there is no file to replace, the link alone shows the new one whole or not at all,
        // and spares a batch one change to the folder for every file.
        if (!temporary_.held() && LinkAs(target_.path)) return;
        if (!temporary_.held()) GiveName();
        if (renameat(target_.at, temporaryAt_.c_str(), target_.at, target_.path.c_str()) != 0) {
            throw Failure(name(), Reason("cannot replace the file"));
        }
        temporary_.Release();
    }

  private:
    [[noreturn]] void RefuseToCreate() const {
        std::string folder = FolderOf(target_.name).string();
        int refusal = errno;
        std::error_code error;
        if (refusal == ENOTDIR && std::filesystem::is_regular_file(folder, error)) {
            throw Failure(name(), "cannot write: " + folder + " is a file, not a folder");
        }
        errno = refusal;
        if (errno == ENOENT || errno == ENOTDIR) {
            throw Failure(name(), "cannot write: the folder " + folder + " does not exist");
        }
        if (errno == EACCES || errno == EROFS || errno == EPERM) {
            throw Failure(name(), Reason(("cannot write in the folder " + folder).c_str()));
        }
        throw Failure(name(), Reason("cannot create a file beside it"));
    }

    // Holds a temporary name beside the target and runs `create(name)`, which makes the file there
    // relative to the target's folder; false, with errno set, when none could be made.
    bool CreateTemporary(const std::function<bool(const std::filesystem::path&)>& create) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::filesystem::path candidate = TemporaryNameBeside(target_.path);
            // What a signal removes, by its path, since a handler has no folder to hand.
            std::filesystem::path removed =
                target_.folder ? target_.folder->path() / candidate.filename() : candidate;
            if (temporary_.Create(removed, [&] { return create(candidate); })) {
                temporaryAt_ = candidate;
                return true;
            }
            if (errno != EEXIST) break;
        }
        return false;
    }

    void CreateNamed() {
        bool made = CreateTemporary([&](const std::filesystem::path& candidate) {
            fd_ = openat(target_.at, candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                         0666);
            return fd_ >= 0;
        });
        if (!made) RefuseToCreate();
    }

    // Gives the unnamed file a name; false, with errno set, when it cannot.
    bool LinkAs(const std::filesystem::path& path) {
        std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return linkat(AT_FDCWD, self.c_str(), target_.at, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
               linkat(fd_, "", target_.at, path.c_str(), AT_EMPTY_PATH) == 0;
    }

    // Links the unnamed file into the folder under a temporary name, ready to be renamed.
    void GiveName() {
        if (!CreateTemporary([&](const std::filesystem::path& name) { return LinkAs(name); })) {
            throw Failure(name(), Reason("cannot name the new file"));
        }
    }

    TargetAt target_;
    RemovedOnSignal temporary_;
    std::filesystem::path temporaryAt_;  // the temporary's name relative to target_.at
    int fd_ = -1;
};

OpenFolder::~OpenFolder() { close(fd_); }

StagedFile::StagedFile(std::unique_ptr<PendingFile> file) : file_(std::move(file)) {}
StagedFile::StagedFile(StagedFile&&) noexcept = default;
StagedFile& StagedFile::operator=(StagedFile&&) noexcept = default;
StagedFile::~StagedFile() = default;

void StagedFile::Commit() {
    RequireFlushed();
    file_->Commit();
}

void StagedFile::RequireFlushed() {
    if (!flushError_) {
        StagedFile* self[] = {this};
        FlushStagedFiles(self);
    }
    if (*flushError_ != 0) {
        errno = *flushError_;
        throw Failure(file_->name(), Reason("cannot flush to disk"));
    }
}

namespace {

StagedFile Stage(const TargetAt& target, const std::optional<struct stat>& keep,
                 const std::function<void(ByteSink&)>& write) {
    auto file = std::make_unique<PendingFile>(target);
    if (keep) KeepOwnerAndMode(file->fd(), *keep, file->name());
    FileSink sink(file->fd(), file->name());
    write(sink);
    sink.Flush();
    return StagedFile(std::move(file));
}

}  // namespace

StagedFile StageFile(const OutputTarget& path, std::string_view kind,
                     const std::function<void(ByteSink&)>& write) {
    TargetAt target(path);
    return Stage(target, RequireReplaceableTarget(target, kind), write);
}

// One flush of the file system writes the data of every file staged on it and waits for the disk
// once, where a flush for each file would wait for the disk once per file.
void FlushStagedFiles(std::span<StagedFile* const> files) {
    std::map<dev_t, std::vector<StagedFile*>> byDevice;
    for (StagedFile* file : files) {
        if (file->flushError_) continue;
        struct stat info {};
        if (fstat(file->file_->fd(), &info) != 0) {
            file->flushError_ = errno;
            continue;
        }
        byDevice[info.st_dev].push_back(file);
    }
    for (auto& [device, staged] : byDevice) {
        int fd = staged.front()->file_->fd();
        if (staged.size() > 1 && FlushesAsAWhole(fd)) {
            int error = syncfs(fd) == 0 ? 0 : errno;
            for (StagedFile* file : staged) file->flushError_ = error;
        } else {
            for (StagedFile* file : staged) {
                file->flushError_ = fsync(file->file_->fd()) == 0 ? 0 : errno;
            }
        }
    }
}

void ParkStagedFiles(std::span<StagedFile* const> files) {
    FlushStagedFiles(files);
    for (StagedFile* file : files) {
        file->RequireFlushed();
        file->file_->Park();
    }
}

void ReplaceFile(const OutputTarget& path, std::string_view kind,
                 const std::function<void(ByteSink&)>& write) {
    StageFile(path, kind, write).Commit();
}

void ReplaceFileWithCopyOf(const std::filesystem::path& path, const std::filesystem::path& original,
                           std::string_view kind, const std::function<void(ByteSink&)>& write) {
    TargetAt target{OutputTarget(path)};
    RequireReplaceableTarget(target, kind);
    struct stat info {};
    std::optional<struct stat> keep;
    if (stat(original.c_str(), &info) == 0) keep = info;
    Stage(target, keep, write).Commit();
}

}  // namespace hintloom
