#pragma once

#include <string>

namespace hintloom {

// A slip that reading forgives but that an author should hear of, in any format: the line (0 for
// the file as a whole) and what it is, with what to do about it.
struct Warning {
    int line = 0;
    std::string message;

    bool operator==(const Warning&) const = default;
};

}  // namespace hintloom
