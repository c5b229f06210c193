#include "base/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "base/failure.h"
#include "base/text.h"

namespace hintloom {

namespace {

constexpr size_t kInitialBuffer = size_t{1} << 20;

// memchr is many times faster than a loop over the bytes. It searches a window that grows with the
// line, so that a file without any CR (or any LF) is not searched to its end for every line.
size_t FindLineEnd(const char* data, size_t from, size_t end) {
    for (size_t window = 64; from < end; from += window, window *= 2) {
        size_t size = std::min(window, end - from);
        const char* start = data + from;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', size));
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', cr ? size_t(cr - start) : size));
        if (lf) return static_cast<size_t>(lf - data);
        if (cr) return static_cast<size_t>(cr - data);
    }
    return end;
}

}  // namespace

LineReader::LineReader(const TextSource& source, ByteOrderMark mark)
    : name_(source.name()), mark_(mark) {
    if (source.HoldsText()) {
        data_ = source.text().data();
        end_ = source.text().size();
        return;
    }
    fd_ = open(source.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw Failure(name_, std::string("cannot open: ") + std::strerror(errno));
    buffer_.resize(kInitialBuffer);
    data_ = buffer_.data();
    eof_ = false;
}

LineReader::~LineReader() {
    if (fd_ >= 0) close(fd_);
}

bool LineReader::Refill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    data_ = buffer_.data();
    for (;;) {
        ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Failure(name_, std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<size_t>(got);
        bytesRead_ += static_cast<uint64_t>(got);
        RequireSourceSize(bytesRead_, name_);
        return true;
    }
}

// A file of more than 2^31 lines is possible; its later lines all carry the last number.
std::string_view LineReader::Counted(std::string_view line) {
    if (line_ < std::numeric_limits<int>::max()) ++line_;
    if (line_ == 1 && mark_ == ByteOrderMark::Skipped) return WithoutByteOrderMark(line);
    return line;
}

void LineReader::RefuseLongLine() const {
    int line = line_ < std::numeric_limits<int>::max() ? line_ + 1 : line_;
    throw Failure(name_, line,
                  "the line is longer than 1 MiB, which no description needs; is it the right "
                  "file?");
}

bool LineReader::AtEnd() {
    while (pos_ == end_) {
        if (!Refill()) return true;
    }
    return false;
}

std::string_view LineReader::ReadLine() {
    if (AtEnd()) throw Failure(name_, line_, "the file ends here, but another line was needed");
    size_t scanned = pos_;
    for (;;) {
        size_t lineEnd = FindLineEnd(data_, scanned, end_);
        if (lineEnd - pos_ > kMaxLineBytes) RefuseLongLine();
        bool crMayStartCrLf = lineEnd + 1 == end_ && data_[lineEnd] == '\r' && !eof_;
        if (lineEnd < end_ && !crMayStartCrLf) {
            std::string_view line(data_ + pos_, lineEnd - pos_);
            bool crLf = data_[lineEnd] == '\r' && lineEnd + 1 < end_ && data_[lineEnd + 1] == '\n';
            pos_ = lineEnd + (crLf ? 2 : 1);
            return Counted(line);
        }
        if (lineEnd == end_ && eof_) {
            std::string_view line(data_ + pos_, end_ - pos_);
            pos_ = end_;
            return Counted(line);
        }
        size_t offset = lineEnd - pos_;
        Refill();
        scanned = pos_ + offset;
    }
}

}  // namespace hintloom
