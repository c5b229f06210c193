#include "base/source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "base/image_signature.h"

namespace hintloom {

namespace {

constexpr size_t kReadOnceBytes = size_t{1} << 20;

// How long the line still open at the end of `bytes` has grown, given its length before `from`.
size_t OpenLineLength(const std::string& bytes, size_t from, size_t lengthBefore) {
    const char* start = bytes.data() + from;
    size_t size = bytes.size() - from;
    const auto* cr = static_cast<const char*>(memrchr(start, '\r', size));
    const auto* lf = static_cast<const char*>(memrchr(start, '\n', size));
    const char* last = std::max(cr, lf);
    return last ? static_cast<size_t>(bytes.data() + bytes.size() - last - 1) : lengthBefore + size;
}

// Everything up to the end of the file; nothing when a read fails (errno tells why) or the file
// holds more than `limit` bytes (errno is EFBIG, and `picture` says whether it starts as one).
// Reading stops early after a line longer than any description has: the passes report it with its
// line number. `room` is reserved at once, and the first read asks for `chunk` bytes.
std::optional<std::string> ReadToEnd(int fd, size_t limit, size_t room, size_t chunk,
                                     bool& picture) {
    std::string bytes;
    bytes.reserve(room);
    size_t openLine = 0;
    for (;;) {
        size_t used = bytes.size();
        chunk = std::min(chunk, limit + 1 - used);
        bytes.resize(used + chunk);
        ssize_t got = read(fd, bytes.data() + used, chunk);
        if (got < 0 && errno == EINTR) {
            bytes.resize(used);
            continue;
        }
        if (got < 0) return std::nullopt;
        bytes.resize(used + static_cast<size_t>(got));
        if (got == 0) return bytes;
        if (bytes.size() > limit) {
            picture = StartsAsImage(bytes);
            errno = EFBIG;
            return std::nullopt;
        }
        openLine = OpenLineLength(bytes, used, openLine);
        if (openLine > kMaxLineBytes && !StartsAsImage(bytes)) return bytes;
        chunk = std::min(bytes.size(), size_t{1} << 24);
    }
}

// Room for the whole bound is reserved, which costs no memory until it is read into, so that
// nothing read from a long stream is ever copied and its peak stays at its size.
std::string ReadStream(int fd, const std::string& name) {
    bool picture = false;
    std::optional<std::string> bytes = ReadToEnd(
        fd, kMaxStreamedSourceBytes, kMaxStreamedSourceBytes + 1, size_t{1} << 16, picture);
    if (bytes) return std::move(*bytes);
    if (errno == EFBIG && picture) {
        throw Failure(name,
                      "holds more than 64 MiB, more than any picture a puzzle can be made of");
    }
    if (errno == EFBIG) {
        throw Failure(name,
                      "holds more than 64 MiB, which is more than a description read from a "
                      "stream may hold; save it as a file and convert that");
    }
    throw Failure(name, std::string("cannot read: ") + std::strerror(errno));
}

// A small regular file is read once for all three passes, which spares a batch of thousands two
// opens and their reads for every file. When it cannot be read now, the passes open it themselves
// and report why, at the point they always have.
// The first read asks for the size that stat gave, where one of 64 KiB zeroed sixteen pages for a
// file of a few lines.
std::shared_ptr<const std::string> ReadSmallFile(const std::filesystem::path& path, size_t size) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Reserving nothing keeps a batch's many small buffers in the reused heap.
    bool picture = false;
    std::optional<std::string> bytes = ReadToEnd(fd, kReadOnceBytes, 0, size + 1, picture);
    close(fd);
    if (!bytes) return nullptr;
    return std::make_shared<const std::string>(std::move(*bytes));
}

// Opening a named pipe waits for a writer, and some devices wait too; only the reading may wait.
int OpenWithoutWaiting(const std::filesystem::path& path, const std::string& name) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Failure(name, std::string("cannot open: ") + std::strerror(errno));
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

void RequireSourceSize(uint64_t size, const std::string& name) {
    if (size <= kMaxSourceBytes) return;
    throw Failure(name, "holds more than 1 GiB, which no description needs; is it the right file?");
}

TextSource TextSource::FromPath(const std::filesystem::path& path) {
    std::string name = path.string();
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        throw Failure(name, std::string("cannot open: ") + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) throw Failure(name, "is a folder; name the files in it instead");
    TextSource source;
    source.name_ = name;
    source.identity_ = FileIdentity{info.st_dev, info.st_ino};
    if (S_ISREG(info.st_mode)) {
        source.path_ = path;
        source.size_ = static_cast<uint64_t>(info.st_size);
        RequireSourceSize(source.size_, name);
        if (source.size_ <= kReadOnceBytes) source.text_ = ReadSmallFile(path, source.size_);
        return source;
    }
    int fd = OpenWithoutWaiting(path, name);
    try {
        source.text_ = std::make_shared<const std::string>(ReadStream(fd, name));
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
    if (S_ISFIFO(info.st_mode) && source.text_->empty()) {
        throw Failure(name, "is a named pipe, and nothing wrote to it");
    }
    source.size_ = source.text_->size();
    return source;
}

TextSource TextSource::FromStandardInput() {
    TextSource source = FromText(kStandardInputName, ReadStream(STDIN_FILENO, kStandardInputName));
    source.identity_ = IdentityOf(STDIN_FILENO);
    return source;
}

std::string FirstBytes(const TextSource& source, size_t count) {
    if (source.HoldsText()) return source.text().substr(0, count);
    // Not waiting keeps a file swapped for a named pipe meanwhile from holding the run.
    int fd = open(source.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Failure(source.name(), std::string("cannot open: ") + std::strerror(errno));
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        ssize_t part = read(fd, bytes.data() + got, count - got);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) {
            int error = errno;
            close(fd);
            throw Failure(source.name(), std::string("cannot read: ") + std::strerror(error));
        }
        if (part == 0) break;
        got += static_cast<size_t>(part);
    }
    close(fd);
    bytes.resize(got);
    return bytes;
}

TextSource TextSource::FromText(std::string name, std::string bytes) {
    TextSource source;
    source.name_ = std::move(name);
    source.text_ = std::make_shared<const std::string>(std::move(bytes));
    source.size_ = source.text_->size();
    return source;
}

}  // namespace hintloom
