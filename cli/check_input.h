#pragma once

#include <string>

#include "conversion/write_it.h"
#include "model/puzzle.h"

namespace hintloom {

// `input` as named on the command line ("-" is standard input), read as what its content shows
// it is: a puzzle file or a description. A Failure when it cannot be read.
CheckedPuzzle ReadForCheck(const std::string& input);

}  // namespace hintloom
