#pragma once

#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/domain.h"
#include "solver/solver.h"

namespace hintloom {

// What the solver tells a player about the squares they have marked so far. Marks come as each
// square's domain (width * height, row-major): one value where the player decided the square, and
// kUnmarked (or any wider domain) where not.

inline constexpr Domain kUnmarked = static_cast<Domain>((1u << (kMaxColours + 1)) - 1);

// A square that a step decides, 0-based, with its value (0 empty, 1..9 a colour).
struct DecidedSquare {
    size_t square = 0;
    uint8_t value = 0;

    bool operator==(const DecidedSquare&) const = default;
};

// One line that line logic narrows from the marks.
struct LineStep {
    Axis axis = Axis::Rows;
    int index = 0;  // 1-based
    // The marks leave the line no placement of its runs: a mark in it is wrong.
    bool contradiction = false;
    std::vector<DecidedSquare> decided;  // in the line's order; empty on a contradiction
    // Only once line logic has ruled some colours out of squares it leaves undecided, which marks
    // cannot hold, does the line decide these squares (or meet its contradiction).
    bool afterNarrowing = false;
};

// The line whose marks, run through the complete line solver, decide the most squares not yet
// marked (rows first, then columns, on a tie); a line the marks contradict comes before any. Where
// no line decides a square, as happens in a puzzle of several colours, line logic sweeps every
// line, keeping the colours it rules out, until one does. None when line logic decides nothing
// more: the marks are complete, or it is stuck there. None too for a puzzle that Solve would
// refuse untried.
std::optional<LineStep> NextLineStep(const Puzzle& puzzle, const std::vector<Domain>& marks);

struct MarksCheck {
    Verdict verdict = Verdict::Undecided;  // of the hints alone
    // Marked squares whose value no picture has, row-major: for a unique picture those that differ
    // from it.
    std::vector<size_t> wrong;
    // Whether one picture has every mark at once; with several pictures, marks that each fit some
    // picture may still fit no single one.
    bool fitTogether = false;
    // False when the time ran out before every mark was decided; `wrong` then holds those found.
    bool complete = true;
};

// Checks the marks against every picture of the hints, within options.timeLimit in all (its
// `within` is not read). Where the hints have no picture, or are undecided or too large, nothing is
// marked wrong.
MarksCheck CheckMarks(const Puzzle& puzzle, const std::vector<Domain>& marks,
                      const SolveOptions& options);

}  // namespace hintloom
