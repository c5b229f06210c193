#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "workbench/exit_status.h"

namespace hintloom {

// The whole command line, without the program name; returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// RunCli on the process's standard output and error; a failed write to standard output is
// reported and fails the run.
int RunCliOnStandardStreams(const std::vector<std::string>& args);

}  // namespace hintloom
