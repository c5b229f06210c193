#pragma once

#include <cstddef>
#include <string>

namespace hintloom {

// Where encoded bytes go: a file being written, or memory.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const char* data, size_t size) = 0;
};

class StringSink : public ByteSink {
  public:
    void Write(const char* data, size_t size) override { bytes.append(data, size); }
    std::string bytes;
};

}  // namespace hintloom
