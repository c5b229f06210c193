#pragma once

#include "studio/drawing.h"

class QPrinter;

namespace hintloom {

// What a print holds: the clue sheet to solve, the solution, or both, a page each.
enum class PrintContent { Sheet, Solution, Both };

// Prints the drawing through the renderer's painter, each sheet as its PDF prints. A Failure when
// the hints cannot be written, as for an export, or the printer cannot be drawn on.
void PrintDrawing(QPrinter& printer, const Drawing& drawing, PrintContent content);

}  // namespace hintloom
