#pragma once

#include <string>

#include "model/puzzle.h"
#include "solver/picture.h"
#include "workbench/remedies.h"

namespace hintloom {

// The picture a goal file names for `puzzle`, in the puzzle's colour numbers: the picture text
// check --solution prints (rows of '.' and colour numbers, the first picture of two, and its
// "colours:" line), the goal or solution of a .non or XML file, or the first picture the hints of
// any other file check reads give. Its colours are the puzzle's of the same code, else of the
// same RGB, else of the same number. A Failure when it gives no picture that fits the puzzle,
// with the front end's `remedies`.
//
// How a goal file is read: told by its content, as above, or as a character picture (which no
// content tells from other text), whose colours are matched to the puzzle's as above.
enum class GoalFormat { ByContent, CharGrid };

Picture ReadGoalFile(const std::string& path, const Puzzle& puzzle, GoalFormat format,
                     const Remedies& remedies);

}  // namespace hintloom
