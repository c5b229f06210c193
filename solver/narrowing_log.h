#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_hints.h"

namespace hintloom {

// Each square that line logic narrowed, with the line that narrowed it, in the order it did: what
// traces a line that cannot be placed back to the lines whose deductions it met.
class NarrowingLog {
  public:
    void Narrowed(size_t square, size_t line) {
        entries_.push_back({static_cast<uint32_t>(square), static_cast<uint32_t>(line)});
    }

    // The lines that line logic needed to find that `failed` has no placement left: `failed`, the
    // lines that narrowed its squares before, and the lines that narrowed theirs before each of
    // them did, back to the start. Sorted, as indices into `hints.lines`.
    std::vector<size_t> LinesBehind(const LineHints& hints, size_t failed) const;

  private:
    struct Entry {
        uint32_t square;
        uint32_t line;
    };
    std::vector<Entry> entries_;
};

}  // namespace hintloom
