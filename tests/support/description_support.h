#pragma once

#include <string>

#include "conversion/write_it.h"
#include "support/test_support.h"

namespace hintloom::testing {

// Reads a description held in memory, named t.txt in failures, as a conversion reads it.
inline Description Read(const std::string& text) {
    return ReadDescription(TextSource::FromText("t.txt", text));
}

inline std::string ReadFailure(const std::string& text) {
    return FailureText([&] { Read(text); });
}

// The runs as the numbers of their byte pairs (colour, length, ...), for readable expectations.
inline std::vector<int> Bytes(const HintLine& line) {
    std::vector<int> bytes;
    for (Run run : line.runs) bytes.insert(bytes.end(), {run.colour, run.length});
    return bytes;
}

}  // namespace hintloom::testing
