#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hintloom {

// The files one input of a batch is to write ("-", standard output, is left out).
struct PlannedInput {
    std::string input;
    std::vector<std::string> outputs;
};

// Prints one line for every output that leads to the file an output of another input leads to, or
// to another input of the batch, by whatever name: compared as the files they are where they
// exist, else by their folder and name (and without regard to case in a folder that folds it). An
// input named twice may write the same file twice. Returns whether there was any, so that the
// batch is refused before anything is written.
bool RefuseClashingOutputs(const std::vector<PlannedInput>& plan, std::ostream& err);

}  // namespace hintloom
