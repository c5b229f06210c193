#include "solver/sat_encoding.h"

#include <algorithm>
#include <bit>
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

SatEncoding::SatEncoding(const LineHints& hints, const GridState& grid, CaDiCaL::Solver& sat,
                         bool switched)
    : hints_(hints), grid_(grid), sat_(sat), firstVariable_(hints.squares(), 0) {
    if (switched) switches_.assign(hints.lines.size(), 0);
    for (size_t square = 0; square < hints.squares(); ++square) EncodeSquare(square);
    for (size_t index = 0; index < hints.lines.size(); ++index) {
        if (TooLarge()) return;
        EncodeLine(index);
    }
}

int SatEncoding::Literal(size_t square, unsigned value) const {
    const Domain domain = grid_.at(square);
    if (IsDecided(domain)) return 0;
    const auto below = static_cast<Domain>(domain & ((1u << value) - 1));
    return firstVariable_[square] + std::popcount(below);
}

void SatEncoding::AddClause(const std::vector<int>& literals) {
    for (const int literal : literals) sat_.add(literal);
    if (switch_ != 0) sat_.add(-switch_);
    sat_.add(0);
    ++clauses_;
}

// Exactly one value for an open square.
void SatEncoding::EncodeSquare(size_t square) {
    const Domain domain = grid_.at(square);
    if (IsDecided(domain)) return;
    firstVariable_[square] = variables_ + 1;
    const int count = std::popcount(domain);
    std::vector<int> any;
    for (int a = 0; a < count; ++a) {
        any.push_back(variables_ + 1 + a);
        for (int b = a + 1; b < count; ++b)
            AddClause({-(variables_ + 1 + a), -(variables_ + 1 + b)});
    }
    AddClause(any);
    variables_ += count;
}

// A line's clauses, each under the line's switch when switched.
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
    EncodeLineStates(line, cells, automaton);
    switch_ = 0;
}

// Forward: s(i, q) and the square's value lead to s(i + 1, next), or are impossible together.
// Backward, for stronger propagation: s(i + 1, q) needs some s(i, p) leading to it, and a value
// needs some state it leads on from.
void SatEncoding::EncodeLineStates(const SolverLine& line, const std::vector<Domain>& cells,
                                   const LineAutomaton& automaton) {
    const LiveStates live(automaton, cells);
    const size_t states = automaton.states();
    std::vector<int> variable((line.count + 1) * states, 0);
    for (size_t i = 0; i <= line.count; ++i) {
        for (size_t q = 0; q < states; ++q) {
            if (live.live(i, q)) variable[i * states + q] = ++variables_;
        }
    }
    const int start = variable[LineAutomaton::start()];
    AddClause(start != 0 ? std::vector<int>{start} : std::vector<int>{});

    std::vector<std::pair<size_t, int>> predecessors;  // (state at i + 1, s(i, p))
    std::vector<int> clause;
    for (size_t i = 0; i < line.count; ++i) {
        const size_t square = line.first + i * line.step;
        predecessors.clear();
        std::vector<std::vector<int>> support(kMaxColours + 1);
        for (size_t q = 0; q < states; ++q) {
            const int s = variable[i * states + q];
            if (s == 0) continue;
            LiveStates::ForEachValue(cells[i], [&](unsigned value) {
                const int x = Literal(square, value);
                const size_t next = automaton.Next(q, value);
                clause = {-s};
                if (x != 0) clause.push_back(-x);
                if (next != LineAutomaton::kNone && live.live(i + 1, next)) {
                    clause.push_back(variable[(i + 1) * states + next]);
                    predecessors.emplace_back(next, s);
                    support[value].push_back(s);
                }
                AddClause(clause);
            });
        }
        std::sort(predecessors.begin(), predecessors.end());
        for (size_t from = 0; from < predecessors.size();) {
            const size_t q = predecessors[from].first;
            clause = {-variable[(i + 1) * states + q]};
            for (; from < predecessors.size() && predecessors[from].first == q; ++from) {
                clause.push_back(predecessors[from].second);
            }
            AddClause(clause);
        }
        LiveStates::ForEachValue(cells[i], [&](unsigned value) {
            const int x = Literal(square, value);
            if (x == 0) return;
            clause = {-x};
            clause.insert(clause.end(), support[value].begin(), support[value].end());
            AddClause(clause);
        });
    }
}

Picture SatEncoding::PictureOf(CaDiCaL::Solver& sat) const {
    Picture picture(hints_.squares(), 0);
    for (size_t square = 0; square < picture.size(); ++square) {
        const Domain domain = grid_.at(square);
        LiveStates::ForEachValue(domain, [&](unsigned value) {
            const int x = Literal(square, value);
            if (x == 0 || sat.val(x) > 0) picture[square] = static_cast<uint8_t>(value);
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

}  // namespace hintloom
