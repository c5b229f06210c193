#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "restriction.h"

namespace hintloom::testing {

// The two ways a conversion is run: the built command-line program, and the core in this process.
enum class FrontEnd { Cli, Core };

std::string NameOf(FrontEnd frontEnd);
void PrintTo(FrontEnd frontEnd, std::ostream* out);

// What the user is left with: a written file, or the one error line and the warnings before it.
struct Outcome {
    bool written = false;
    std::string error;                         // without "hintloom-cli: " and the line end
    std::vector<std::string> earlierWarnings;  // each as `error` is given
};

// Converts `input` into `output` under `restriction`. A CLI error must be a single line, after
// nothing but warning lines; a crash or an exception other than a Failure fails the test.
Outcome Convert(FrontEnd frontEnd, const std::filesystem::path& input,
                const std::filesystem::path& output, Restriction restriction = Restriction::None);

// Starts hintloom-cli converting `input` into `output` under `restriction`, its standard error
// going to `errFile`.
pid_t StartCliConversion(const std::filesystem::path& input, const std::filesystem::path& output,
                         Restriction restriction, const std::filesystem::path& errFile);

// Everything under `folder`: each path with its size and a hash of its bytes (the size alone for a
// large or unreadable file), the target of a link or a mark for anything else, to see that nothing
// was changed or left behind.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

}  // namespace hintloom::testing
