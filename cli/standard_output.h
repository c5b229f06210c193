#pragma once

#include <array>
#include <streambuf>

namespace hintloom {

// Standard output that remembers why a write failed (a full disk, a closed pipe, a closed stream),
// so that the failure can be reported instead of lost; output after a failure is dropped.
class StandardOutput : public std::streambuf {
  public:
    StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Writes what is left and closes the stream: errno of the first write or of the close that
    // failed, or 0.
    int Close();

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();

    // Left unfilled: zeroing it touched sixteen pages that a short report never writes.
    std::array<char, 1 << 16> buffer_;
    int error_ = 0;
};

}  // namespace hintloom
