#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "solver/grid_state.h"
#include "solver/line_automaton.h"
#include "solver/line_hints.h"
#include "solver/picture.h"
#include "solver/sat_solver.h"

namespace hintloom {

// CaDiCaL takes some 70 bytes for a short clause, and as much again for what it learns: this many
// keep a solve well inside 512 MiB.
inline constexpr size_t kMaxSatClauses = size_t{1} << 21;

// Puts the puzzle, as far as the grid leaves it open, into a SAT solver. A decided square is a
// constant, not a variable, a square of two values one variable, one of more a variable per value,
// and a line with no open square is left out: line logic has checked it. For a line, variable
// y(j, p) says that run j starts at square p or later; only the starts that the domains leave a
// run get one, so that a line nearly settled costs a few variables. A free line is left out too.
//
// Switched, each line's clauses bind only while the line's switch, a variable of its own, is
// true: one encoding, and what the SAT solver learns over it, then serves any set of lines,
// assumed on for a solve.
class SatEncoding {
  public:
    SatEncoding(const LineHints& hints, const GridState& grid, SatSolver& sat,
                bool switched = false);

    // Whether the encoding was cut short, having grown beyond kMaxSatClauses or met a line whose
    // tables would outgrow kMaxLineTable.
    bool TooLarge() const { return tooLarge_ || clauses_ > kMaxSatClauses; }
    // The picture of a satisfying assignment.
    Picture PictureOf(SatSolver& sat) const;
    // Forbids `picture` from now on; false when the grid has no open square to differ in.
    bool Block(const Picture& picture);
    // Makes the solver try `picture`'s value first in each open square.
    void PreferPicture(const Picture& picture);
    // The switch of hints.lines[line] when switched; 0 for a line left out.
    int SwitchOf(size_t line) const { return switches_.empty() ? 0 : switches_[line]; }
    // A variable of the caller's, beside the encoding's.
    int NewVariable() { return ++variables_; }
    // The literal for `square` taking `value` (which its domain holds), 0 when that is certain.
    int Literal(size_t square, unsigned value) const;

  private:
    void EncodeSquare(size_t square);
    void EncodeLine(size_t index);
    void EncodeLineStarts(const SolverLine& line, const std::vector<Domain>& cells,
                          const LineAutomaton& automaton);
    void AddClause(const std::vector<int>& literals);
    // AddClause with constants folded in.
    void AddFolded(std::initializer_list<int> literals);

    const LineHints& hints_;
    const GridState& grid_;
    SatSolver& sat_;
    std::vector<int> firstVariable_;  // per square; 0 for a decided one
    int variables_ = 0;
    std::vector<int> switches_;  // per line, when switched
    int switch_ = 0;             // of the line being encoded, added to each of its clauses
    size_t clauses_ = 0;
    bool tooLarge_ = false;
    std::vector<int> clause_;
};

}  // namespace hintloom
