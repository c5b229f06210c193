#include "cli/inputs.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace hintloom {

namespace {

// More threads than this would only wait on the disk.
constexpr unsigned kMostJobs = 1024;

// CLI11's own range checks word a failure for the type's limits, not for the person reading it.
std::string CountMistake(const std::string& value, const std::string& what, size_t most) {
    size_t count = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, count);
    if (error == std::errc() && stop == end && count >= 1 && count <= most) return "";
    return value + " is not " + what + " from 1 to " + std::to_string(most);
}

// CLI::PositiveNumber words its failure with the largest double, three hundred digits long.
std::string TimeLimitMistake(std::string& value) {
    double seconds = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, seconds);
    if (error == std::errc::result_out_of_range && stop == end) {
        seconds =
            std::strtod(value.c_str(), nullptr);  // infinite past the largest, 0 below the least
        error = std::errc();
    }
    if (error != std::errc() || stop != end || !(seconds > 0)) {
        return value + " is not a number of seconds above 0";
    }
    if (seconds > kMostTimeLimit) {
        return value + " is more than the " + std::to_string(static_cast<int64_t>(kMostTimeLimit)) +
               " seconds it takes at most";
    }
    return "";
}

}  // namespace

CLI::Validator CountFromOne(const std::string& what, size_t most) {
    return CLI::Validator(
        [what, most](std::string& value) { return CountMistake(value, what, most); },
        "1 to " + std::to_string(most));
}

CLI::Option* AddTimeLimit(CLI::App& command, double& seconds, const std::string& what) {
    return command.add_option("--time-limit", seconds, what)
        ->check(CLI::Validator(TimeLimitMistake, "POSITIVE"))
        ->capture_default_str();
}

std::chrono::milliseconds AsSolveTime(double seconds) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(seconds));
}

void AddInputs(CLI::App& command, InputOptions& options, const std::string& what) {
    command.add_option("INPUT", options.inputs, what + "; '-' reads standard input")->required();
    command
        .add_option("-j,--jobs", options.jobs,
                    "how many inputs to work on at once (default: the number of processors)")
        ->check(CountFromOne("a number of jobs", kMostJobs));
    // A second '-' would find standard input read to its end, and take it for an empty file.
    command.parse_complete_callback([&options] {
        const auto named = std::count(options.inputs.begin(), options.inputs.end(), kStandardInput);
        if (named > 1) {
            throw CLI::ValidationError("INPUT", "'-' is named " + std::to_string(named) +
                                                    " times, but standard input can be read once");
        }
    });
    command.add_flag("--progress", options.progress,
                     "show how far the batch is on standard error, also when it is no terminal");
}

bool InputOptions::ShowsProgress() const {
    return progress || (inputs.size() > 1 && isatty(STDERR_FILENO) == 1);
}

}  // namespace hintloom
