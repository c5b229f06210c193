#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hintloom::fuzzing {

// A broken invariant is a finding: abort, so that libFuzzer keeps the input and the replay fails.
inline void Require(bool holds, const std::string& invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant.c_str());
    std::abort();
}

}  // namespace hintloom::fuzzing
