#pragma once

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "workbench/input_names.h"

namespace CLI {
class App;
}

namespace hintloom {

// The descriptions a command reads, and how many it works on at once.
struct InputOptions {
    std::vector<std::string> inputs;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// INPUT... and -j; `what` says what the inputs are ("description files").
void AddInputs(CLI::App& command, InputOptions& options, const std::string& what);

}  // namespace hintloom
