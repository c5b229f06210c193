#pragma once

#include <string>
#include <vector>

#include "base/failure.h"
#include "conversion/totals_check.h"
#include "formats/common/warning.h"

namespace hintloom {

// The totals mismatches of one input, each as the desktop's message box words it.
std::string MismatchText(const std::vector<TotalsMismatch>& mismatches);

// A message about `file` as one printable line: "cat.txt:7: message", or "cat.txt: message" for
// line 0.
std::string LocatedLine(const std::string& file, int line, const std::string& message);

// One line per warning about `file`, each after `prefix`: "cat.txt:2: warning: ...".
std::string WarningLines(const std::string& file, const std::vector<Warning>& warnings,
                         const std::string& prefix);

// The warnings a description had found before the failure that stopped it, as WarningLines gives
// them; empty for any other failure. Front ends show them before the failure.
std::string EarlierWarningLines(const Failure& failure, const std::string& prefix);

}  // namespace hintloom
