#include "cli/inputs.h"

#include <CLI/CLI.hpp>

namespace hintloom {

namespace {

// More threads than this would only wait on the disk.
constexpr unsigned kMostJobs = 1024;

}  // namespace

void AddInputs(CLI::App& command, InputOptions& options, const std::string& what) {
    command.add_option("INPUT", options.inputs, what + "; '-' reads standard input")->required();
    command
        .add_option("-j,--jobs", options.jobs,
                    "how many inputs to work on at once (default: the number of processors)")
        ->check(CLI::Range(1u, kMostJobs));
}

DescriptionSource OpenDescription(const std::string& input) {
    return input == kStandardInput ? DescriptionSource::FromStandardInput()
                                   : DescriptionSource::FromPath(input);
}

}  // namespace hintloom
