#pragma once

#include <string>
#include <vector>

#include "conversion/totals_check.h"

namespace hintloom {

// The totals mismatches of one input, each as the desktop's message box words it.
std::string MismatchText(const std::vector<TotalsMismatch>& mismatches);

// A message about `file` as one printable line: "cat.txt:7: message", or "cat.txt: message" for
// line 0.
std::string LocatedLine(const std::string& file, int line, const std::string& message);

}  // namespace hintloom
