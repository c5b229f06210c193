#pragma once

#include <string>

#include "model/puzzle.h"

namespace hintloom {

// The puzzle as one self-contained web page that plays it: its clue sheet, squares to fill by
// mouse, touch or keys, undo, a check and the progress kept in the browser. The page holds the
// clues and no picture: for a puzzle of exactly one picture, a grid whose runs match every clue
// is that picture, so the check needs nothing more, and reading the page gives nothing away.
// Every square is an element with data-row and data-column, counted from 1.
std::string HtmlPage(const Puzzle& puzzle);

}  // namespace hintloom
