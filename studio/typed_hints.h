#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "studio/drawing.h"

namespace hintloom {

// A hint line typed in the clue editor that does not read, and where it goes wrong.
struct TypedHintError {
    Axis axis = Axis::Columns;
    int line = 0;    // from 0, as the editor counts its lines
    int column = 1;  // the character, from 1
    std::string message;
};

struct TypedHints {
    std::vector<HintLine> columns;
    std::vector<HintLine> rows;
    std::vector<TypedHintError> errors;  // none when every line reads
};

// Each typed line as the hint of one column or row, read as a description's section reads it; a
// line too many or too few is an error too.
TypedHints ReadTypedHints(const std::vector<std::string>& columns,
                          const std::vector<std::string>& rows, const Puzzle& puzzle);

// Whether two sets of hint lines ask for the same runs, wherever they were read from and however an
// empty line is written.
bool SameRuns(const std::vector<HintLine>& a, const std::vector<HintLine>& b);

// The squares that line logic decides of the puzzle's hints, empty elsewhere.
std::vector<uint8_t> DecidedSquares(const Puzzle& puzzle, std::chrono::milliseconds timeLimit);

}  // namespace hintloom
