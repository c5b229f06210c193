#include "solver/sat_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <utility>

#include "solver/line_automaton.h"
#include "solver/solver.h"

namespace hintloom {
namespace {

// Which automaton states a line can be in after each number of squares, on some path from the
// start to an accepting state that the squares' domains allow.
class LiveStates {
  public:
    LiveStates(const LineAutomaton& automaton, const std::vector<Domain>& cells)
        : states_(automaton.states()), live_((cells.size() + 1) * states_, 0) {
        const size_t n = cells.size();
        std::vector<uint8_t> reached((n + 1) * states_, 0);
        reached[LineAutomaton::start()] = 1;
        for (size_t i = 0; i < n; ++i) {
            for (size_t q = 0; q < states_; ++q) {
                if (reached[i * states_ + q] == 0) continue;
                ForEachValue(cells[i], [&](unsigned value) {
                    const size_t next = automaton.Next(q, value);
                    if (next != LineAutomaton::kNone) reached[(i + 1) * states_ + next] = 1;
                });
            }
        }
        for (size_t q = 0; q < states_; ++q) {
            live_[n * states_ + q] = reached[n * states_ + q] != 0 && automaton.Accepts(q);
        }
        for (size_t i = n; i-- > 0;) {
            for (size_t q = 0; q < states_; ++q) {
                if (reached[i * states_ + q] == 0) continue;
                ForEachValue(cells[i], [&](unsigned value) {
                    const size_t next = automaton.Next(q, value);
                    if (next != LineAutomaton::kNone && live(i + 1, next)) {
                        live_[i * states_ + q] = 1;
                    }
                });
            }
        }
    }

    bool live(size_t i, size_t q) const { return live_[i * states_ + q] != 0; }

    template <typename Action>
    static void ForEachValue(Domain domain, Action action) {
        for (unsigned rest = domain; rest != 0; rest &= rest - 1) {
            action(static_cast<unsigned>(std::countr_zero(rest)));
        }
    }

  private:
    size_t states_;
    std::vector<uint8_t> live_;
};

}  // namespace

SatEncoding::SatEncoding(const LineHints& hints, const GridState& grid, SatSolver& sat,
                         bool switched)
    : hints_(hints), grid_(grid), sat_(sat), firstVariable_(hints.squares(), 0) {
    if (switched) switches_.assign(hints.lines.size(), 0);
    // A large grid of many colours outgrows the budget with its squares alone, long before its
    // lines, and would take gigabytes and seconds past any time limit to be refused.
    for (size_t square = 0; square < hints.squares(); ++square) {
        if (TooLarge()) return;
        EncodeSquare(square);
    }
    for (size_t index = 0; index < hints.lines.size(); ++index) {
        if (TooLarge()) return;
        EncodeLine(index);
    }
}

int SatEncoding::Literal(size_t square, unsigned value) const {
    const Domain domain = grid_.at(square);
    if (IsDecided(domain)) return 0;
    const int first = firstVariable_[square];
    if (std::popcount(domain) == 2) return (domain >> value) == 1 ? first : -first;
    const auto below = static_cast<Domain>(domain & ((1u << value) - 1));
    return first + std::popcount(below);
}

void SatEncoding::AddClause(const std::vector<int>& literals) {
    for (const int literal : literals) sat_.add(literal);
    if (switch_ != 0) sat_.add(-switch_);
    sat_.add(0);
    ++clauses_;
}

// Exactly one value for an open square. A square of two values, as every open square of a
// black-and-white puzzle, is one variable, true for the higher: half the variables and none of the
// clauses, which made the ambiguous squares of the 60 slowest of the benchmark's 1,000 random
// 25 x 25 puzzles some 12 % faster for as many conflicts.
void SatEncoding::EncodeSquare(size_t square) {
    const Domain domain = grid_.at(square);
    if (IsDecided(domain)) return;
    firstVariable_[square] = variables_ + 1;
    const int count = std::popcount(domain);
    if (count == 2) {
        ++variables_;
        return;
    }
    std::vector<int> any;
    for (int a = 0; a < count; ++a) {
        any.push_back(variables_ + 1 + a);
        for (int b = a + 1; b < count; ++b)
            AddClause({-(variables_ + 1 + a), -(variables_ + 1 + b)});
    }
    AddClause(any);
    variables_ += count;
}

namespace {

// A literal that folds to a constant: clauses holding kTrue are dropped, kFalse is left out.
constexpr int kTrue = std::numeric_limits<int>::max();
constexpr int kFalse = -kTrue;

}  // namespace

void SatEncoding::AddFolded(std::initializer_list<int> literals) {
    clause_.clear();
    for (const int literal : literals) {
        if (literal == kTrue) return;
        if (literal != kFalse) clause_.push_back(literal);
    }
    AddClause(clause_);
}

// A line as the starts of its runs, in order encoding: y(j, p) says run j starts at p or later.
// Each run's starts are bounded by those the squares' domains allow (from the automaton's live
// states), outside which y is a constant. Three-literal clauses then tie squares to runs: a square
// holding a value lies in no run of another colour and, unless empty, in no gap between runs.
// Switched, each clause binds only while the line's switch is on.
void SatEncoding::EncodeLine(size_t index) {
    const SolverLine& line = hints_.lines[index];
    if (line.free) return;
    std::vector<Domain> cells(line.count);
    bool open = false;
    for (size_t i = 0; i < line.count; ++i) {
        cells[i] = grid_.at(line.first + i * line.step);
        open = open || !IsDecided(cells[i]);
    }
    if (!open) return;
    const LineAutomaton automaton(line.runs);
    // The live states' tables take a byte for each state and square, as the line solver's do.
    if (static_cast<int64_t>((line.count + 1) * automaton.states()) > kMaxLineTable) {
        tooLarge_ = true;
        return;
    }
    if (!switches_.empty()) switches_[index] = switch_ = ++variables_;
    EncodeLineStarts(line, cells, automaton);
    switch_ = 0;
}

void SatEncoding::EncodeLineStarts(const SolverLine& line, const std::vector<Domain>& cells,
                                   const LineAutomaton& automaton) {
    const LiveStates live(automaton, cells);
    if (!live.live(0, LineAutomaton::start())) return AddClause({});  // no placement at all
    const size_t k = line.runs.size();
    std::vector<int64_t> earliest(k, 0);
    std::vector<int64_t> latest(k, -1);
    std::vector<int> firstY(k, 0);  // y(j, earliest + 1), the first that is no constant
    for (size_t j = 0; j < k; ++j) {
        for (size_t p = 0; p < line.count; ++p) {
            if (!live.live(p + 1, automaton.FirstSquareOf(j))) continue;
            if (latest[j] < 0) earliest[j] = static_cast<int64_t>(p);
            latest[j] = static_cast<int64_t>(p);
        }
        firstY[j] = variables_ + 1;
        variables_ += static_cast<int>(latest[j] - earliest[j]);
    }
    const auto y = [&](size_t j, int64_t p) {
        if (p <= earliest[j]) return kTrue;
        if (p > latest[j]) return kFalse;
        return firstY[j] + static_cast<int>(p - earliest[j] - 1);
    };
    for (size_t j = 0; j < k; ++j) {
        const Run& run = line.runs[j];
        for (int64_t p = earliest[j] + 1; p <= latest[j]; ++p) {
            AddFolded({-y(j, p), y(j, p - 1)});
            if (j + 1 == k) continue;
            const int64_t gap = line.runs[j + 1].colour == run.colour ? 1 : 0;
            AddFolded({-y(j, p), y(j + 1, p + run.length + gap)});
        }
    }
    for (size_t i = 0; i < line.count; ++i) {
        const size_t square = line.first + i * line.step;
        const auto at = static_cast<int64_t>(i);
        LiveStates::ForEachValue(cells[i], [&](unsigned value) {
            const int x = IsDecided(cells[i]) ? kTrue : Literal(square, value);
            for (size_t j = 0; j < k; ++j) {
                if (line.runs[j].colour == value) continue;
                AddFolded({-x, -y(j, at - line.runs[j].length + 1), y(j, at + 1)});
            }
            if (value == 0) return;
            // Gap g lies between runs g - 1 and g; the first and last are open at one side.
            for (size_t g = 0; g <= k; ++g) {
                const int after = g == 0 ? kFalse : y(g - 1, at - line.runs[g - 1].length + 1);
                const int before = g == k ? kTrue : y(g, at + 1);
                AddFolded({-x, after, -before});
            }
        });
    }
}

Picture SatEncoding::PictureOf(SatSolver& sat) const {
    Picture picture(hints_.squares(), 0);
    for (size_t square = 0; square < picture.size(); ++square) {
        const Domain domain = grid_.at(square);
        LiveStates::ForEachValue(domain, [&](unsigned value) {
            // CaDiCaL's value of a negative literal is not its truth: the variable's is, negated.
            const int x = Literal(square, value);
            if (x == 0 || (sat.val(std::abs(x)) > 0) == (x > 0)) {
                picture[square] = static_cast<uint8_t>(value);
            }
        });
    }
    return picture;
}

bool SatEncoding::Block(const Picture& picture) {
    std::vector<int> clause;
    for (size_t square = 0; square < picture.size(); ++square) {
        const int x = Literal(square, picture[square]);
        if (x != 0) clause.push_back(-x);
    }
    if (clause.empty()) return false;
    AddClause(clause);
    return true;
}

void SatEncoding::PreferPicture(const Picture& picture) {
    for (size_t square = 0; square < picture.size(); ++square) {
        const int x = Literal(square, picture[square]);
        if (x != 0) sat_.phase(x);
    }
}

}  // namespace hintloom
