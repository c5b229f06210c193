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
    bool progress = false;

    // Whether the batch shows its progress line: when asked, or for two inputs or more when
    // standard error is a terminal, where it can be redrawn in place.
    bool ShowsProgress() const;
};

// INPUT..., -j and --progress; `what` says what the inputs are ("description files").
void AddInputs(CLI::App& command, InputOptions& options, const std::string& what);

}  // namespace hintloom
