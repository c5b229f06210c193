#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/failure.h"
#include "base/source.h"

namespace CLI {
class App;
}

namespace hintloom {

inline constexpr const char* kStandardInput = "-";

// The descriptions a command reads, and how many it works on at once.
struct InputOptions {
    std::vector<std::string> inputs;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// INPUT... and -j; `what` says what the inputs are ("description files").
void AddInputs(CLI::App& command, InputOptions& options, const std::string& what);

// How messages name an input: as given, but standard input as every command names it.
inline std::string ShownName(const std::string& input) {
    return input == kStandardInput ? kStandardInputName : Clipped(input, kLongestPathBytes);
}

// The file an input leads to, standard input's for "-"; nothing when there is none.
std::optional<FileIdentity> IdentityOfInput(const std::string& input);

// The description named on the command line; "-" is standard input.
DescriptionSource OpenDescription(const std::string& input);

}  // namespace hintloom
