#pragma once

#include <cstddef>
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

// A reason quotes a few dozen bytes of any token, so it stays short whatever the input holds.
inline constexpr size_t kLongestReason = 1000;

inline void RequireReason(const std::string& reason) {
    Require(!reason.empty(), "a failure gives a reason");
    Require(reason.size() <= kLongestReason,
            "a failure's reason is short: " + reason.substr(0, 200) + "...");
}

}  // namespace hintloom::fuzzing
