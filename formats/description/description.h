#pragma once

#include <string>

#include "model/puzzle.h"
#include "model/square_totals.h"

namespace hintloom {

// What reading a hand-written description gives: the puzzle, and what the checks after it need.
struct Description {
    Puzzle puzzle;
    SquareTotals squareTotals;
    // The first line begins with a UTF-8 byte-order mark, so a keyword there goes unseen.
    bool startsWithByteOrderMark = false;
};

// The two hint sections.
enum class Axis { Columns, Rows };

// What a failure adds when a byte-order mark may have hidden the keyword it missed; else empty.
std::string ByteOrderMarkNote(const Description& description);

}  // namespace hintloom
