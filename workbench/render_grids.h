#pragma once

#include <chrono>
#include <string>

#include "render/render.h"
#include "workbench/remedies.h"

namespace hintloom {

struct AmbiguousSquares;
struct Contradiction;

// A sheet's marks, from what the solver found: the ambiguous squares as Sheet::outlined wants them
// (empty when there are none), and the lines that contradict each other as Sheet::markedLines.
std::vector<uint8_t> OutlinedSquares(const Puzzle& puzzle, const AmbiguousSquares& ambiguous);
std::vector<SheetLine> MarkedLines(const Contradiction& contradiction);

// What render puts in a sheet's grid, worked out by the solver for the renderer, which knows no
// solver. Each throws Failure, naming `input`, when there is nothing to draw.

// The picture the hints give, and when they give several, the first with its ambiguous squares
// outlined and a caption that says so; solved within `timeLimit`.
void FillWithSolution(const std::string& input, Sheet& sheet, std::chrono::milliseconds timeLimit,
                      const Remedies& remedies);

// The grid as line logic alone leaves it, and a caption that counts its open squares. Where line
// logic meets a contradiction, the grid as it was then, with the lines that contradict each other
// marked, as far as `timeLimit` finds them.
void FillWithLineLogic(const std::string& input, Sheet& sheet, std::chrono::milliseconds timeLimit,
                       const Remedies& remedies);

}  // namespace hintloom
