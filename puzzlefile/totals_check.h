#pragma once

#include <string>
#include <vector>

#include "puzzlefile/workspace.h"

namespace hintloom {

// One message per colour 1..9 whose column and row totals differ, lowest colour first, each as the
// message box shows it (CR LF between its three lines).
std::vector<std::string> TotalsMismatchMessages(const ConversionWorkspace& workspace);

// The number as decimal text (a space before one of 0 or more), right-aligned in 10 characters.
std::string RightAligned(int32_t number);

}  // namespace hintloom
