#pragma once

#include <string>

#include "conversion/write_it.h"
#include "support/test_support.h"

namespace hintloom::testing {

// Reads a description held in memory, named t.txt in failures.
inline ConversionWorkspace Read(const std::string& text) {
    return ReadDescription(DescriptionSource::FromText("t.txt", text));
}

inline std::string ReadFailure(const std::string& text) {
    return FailureText([&] { Read(text); });
}

// The hint text bytes as numbers, for readable expectations.
inline std::vector<int> Bytes(const std::string& text) {
    std::vector<int> bytes;
    for (unsigned char b : text) bytes.push_back(b);
    return bytes;
}

}  // namespace hintloom::testing
