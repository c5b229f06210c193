#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace hintloom {

StandardOutput::StandardOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool StandardOutput::Drain() {
    const char* data = pbase();
    auto left = static_cast<size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    while (left > 0 && error_ == 0) {
        ssize_t written = write(STDOUT_FILENO, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error_ = errno;
        } else {
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    return error_ == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

int StandardOutput::Close() {
    Drain();
    if (close(STDOUT_FILENO) != 0 && error_ == 0) error_ = errno;
    return error_;
}

}  // namespace hintloom
