#include "solver/guess_search.h"

#include <bit>
#include <limits>

namespace hintloom {

GuessSearch::GuessSearch(const LineHints& hints, GridState& grid, Propagation& propagation,
                         Prober& prober, const Deadline& deadline)
    : hints_(hints),
      grid_(grid),
      propagation_(propagation),
      prober_(prober),
      deadline_(deadline),
      root_(grid.Mark()) {}

GuessSearch::~GuessSearch() { grid_.Undo(root_); }

// An open square of the line with fewest open squares, whose values are the most constrained.
size_t GuessSearch::SquareToGuess() const {
    std::vector<size_t> open(hints_.lines.size(), 0);
    for (size_t square = 0; square < hints_.squares(); ++square) {
        if (IsDecided(grid_.at(square))) continue;
        ++open[hints_.RowOf(square)];
        ++open[hints_.ColumnLineOf(square)];
    }
    size_t best = 0;
    size_t fewest = std::numeric_limits<size_t>::max();
    for (size_t line = 0; line < open.size(); ++line) {
        if (open[line] > 0 && open[line] < fewest) {
            fewest = open[line];
            best = line;
        }
    }
    const SolverLine& line = hints_.lines[best];
    for (size_t i = 0; i < line.count; ++i) {
        const size_t square = line.first + i * line.step;
        if (!IsDecided(grid_.at(square))) return square;
    }
    return 0;
}

GuessSearch::Progress GuessSearch::Enter(FoundPictures& found) {
    entering_ = false;
    size_t best = 0;
    const Outcome probed = prober_.Probe(best);
    if (probed == Outcome::OutOfTime) return Progress::Stopped;
    if (probed == Outcome::Consistent && grid_.Solved()) found.AddGrid(grid_);
    if (found.Enough()) return Progress::Finished;
    if (probed == Outcome::Consistent && !grid_.Solved()) {
        const size_t square = IsDecided(grid_.at(best)) ? SquareToGuess() : best;
        guesses_.push_back({square, grid_.Mark(), grid_.at(square)});
    }
    return Progress::Paused;
}

GuessSearch::Progress GuessSearch::Run(FoundPictures& found, const Deadline& turn) {
    bool guessed = false;
    while (true) {
        if (entering_) {
            const Progress entered = Enter(found);
            if (entered != Progress::Paused) return entered;
        }
        if (guesses_.empty()) return Progress::Finished;
        Guess& guess = guesses_.back();
        grid_.Undo(guess.mark);
        if (guess.untried == 0) {
            guesses_.pop_back();
            continue;
        }
        if (deadline_.Passed()) return Progress::Stopped;
        if (guessed && turn.Passed()) return Progress::Paused;
        guessed = true;
        // The highest value first: a colour, whose runs settle more of their lines than a gap.
        const Domain value = std::bit_floor(guess.untried);
        guess.untried = static_cast<Domain>(guess.untried & ~value);
        propagation_.Restrict(guess.square, value);
        const Outcome outcome = propagation_.Run();
        if (outcome == Outcome::OutOfTime) return Progress::Stopped;
        entering_ = outcome == Outcome::Consistent;
    }
}

}  // namespace hintloom
