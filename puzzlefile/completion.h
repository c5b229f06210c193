#pragma once

#include <string>

#include "puzzlefile/workspace.h"

namespace hintloom {

// After the header lines: sizes the hint tables and the grid, sets the fixed fields, packs the
// colours and fills the grid. `description` names the description in failures.
void CompleteRecord(ConversionWorkspace& workspace, const std::string& description);

// After the hint sections: every text must fit its signed 16-bit length.
void CheckTextsFit(const ConversionWorkspace& workspace, const std::string& description);

}  // namespace hintloom
