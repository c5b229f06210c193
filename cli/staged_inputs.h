#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "cli/reports.h"

namespace hintloom {

// What working on one input left: its report, and the files it wrote, waiting to be put in place.
struct StagedInput {
    std::string input;
    InputReport report;
    std::vector<StagedFile> files;
};

// Runs `work` on every input, `jobs` at a time. The files staged go to disk together, up to a
// thousand with one flush, and then each input's files are put in place and its report printed, in
// the order the inputs were given. An input's files are put in place only once all of them are on
// the disk. Returns the exit status.
// With `showProgress`, a progress line on `err` while it runs.
int RunStagedInputs(const std::vector<std::string>& inputs, unsigned jobs,
                    const std::function<StagedInput(const std::string&)>& work, std::ostream& out,
                    std::ostream& err, bool showProgress = false);

}  // namespace hintloom
