/*
 * Runs a backtracking search in one call, on a stack of guesses that each keep a trail mark and
 * the values left to try. The outer loop opens a guess at the first undecided square; the inner
 * one tries values until line logic accepts one, popping guesses that have none left.
 */
#include "solver/guided_guess.h"

#include <vector>

namespace hintloom {

bool GuessPicture(const LineHints& hints, GridState& grid, Propagation& propagation,
                  const Picture& guide, size_t wrongGuesses, Picture& picture) {
    struct Guess {
        size_t square;
        size_t mark;
        Domain untried;
    };
    grid.Record();
    std::vector<Guess> guesses;
    size_t wrong = 0;
    size_t next = 0;  // squares before it are decided
    for (;;) {
        while (next < hints.squares() && IsDecided(grid.at(next))) ++next;
        if (next == hints.squares()) break;
        guesses.push_back({next, grid.Mark(), grid.at(next)});
        for (;;) {
            if (guesses.empty()) return false;
            Guess& guess = guesses.back();
            grid.Undo(guess.mark);
            if (guess.untried == 0) {
                guesses.pop_back();
                // Undoing an earlier guess can reopen squares before this one, so the scan
                // restarts.
                next = 0;
                continue;
            }
            const Domain guided = guide.empty() ? 0 : guess.untried & DomainOf(guide[guess.square]);
            // Without a usable guide value the lowest bit goes first: 0b0110 with guide 2 gives
            // colour 2, then colour 1.
            const Domain value = guided != 0 ? guided : (guess.untried & -guess.untried);
            guess.untried = static_cast<Domain>(guess.untried & ~value);
            propagation.Restrict(guess.square, value);
            const Outcome outcome = propagation.Run();
            if (outcome == Outcome::Consistent) break;
            if (outcome == Outcome::OutOfTime || ++wrong > wrongGuesses) return false;
        }
    }
    picture.resize(hints.squares());
    for (size_t square = 0; square < picture.size(); ++square) {
        picture[square] = ValueOf(grid.at(square));
    }
    return true;
}

}  // namespace hintloom
