#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "workbench/input_names.h"
#include "workbench/remedies.h"

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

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

// What a command that tells its input's format by its content reads.
inline constexpr const char* kInputsByContent =
    "descriptions, .tsq puzzle files, .non, XML or .g files, or pictures";

// Accepts a whole number from 1 to `most`, and words any other as "0 is not `what` from 1 to 9".
CLI::Validator CountFromOne(const std::string& what, size_t most);

// How long each input may be solved for unless --time-limit says otherwise.
inline constexpr double kDefaultTimeLimit = 60;
// The most --time-limit takes, some 11 days: far more than any solve is worth waiting for, and far
// within what the clock can add to the present.
inline constexpr double kMostTimeLimit = 1e6;

// The command line's words for what its options would do about a verdict or a refusal.
inline const Remedies kCliRemedies{.moreTime = "raise --time-limit",
                                   .checkTooLarge = "--no-solve checks the rest",
                                   .nameAGoal = "--goal names one",
                                   .readOneByOne =
                                       "hintloom-cli import writes a description of "
                                       "each, to be read one by one",
                                   .readCharGrid =
                                       "a character picture is read as the goal "
                                       "with --goal-format char-grid"};

// --time-limit SECONDS, the solving of each input bounded to `seconds` (given its default), above
// 0 and at most kMostTimeLimit.
CLI::Option* AddTimeLimit(CLI::App& command, double& seconds, const std::string& what);

// The seconds of --time-limit, as the solver takes them.
std::chrono::milliseconds AsSolveTime(double seconds);

}  // namespace hintloom
