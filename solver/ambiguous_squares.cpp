#include "solver/ambiguous_squares.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "solver/deadline.h"
#include "solver/found_pictures.h"
#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/probing.h"
#include "solver/propagation.h"
#include "solver/sat_encoding.h"
#include "solver/sat_search.h"
#include "solver/sat_solver.h"

namespace hintloom {
namespace {

// Pictures that probing may meet besides those given, each more squares proven ambiguous for free;
// probing ends early at that many, as the SAT back end decides what it leaves.
constexpr size_t kProbedPictures = 16;

enum class Known : uint8_t { Open, Same, Ambiguous };

class DeadlineTerminator : public CaDiCaL::Terminator {
  public:
    explicit DeadlineTerminator(const Deadline& deadline) : deadline_(deadline) {}
    bool terminate() override { return deadline_.Passed(); }

  private:
    const Deadline& deadline_;
};

// What is known of each square, narrowed step by step: the pictures given, line logic and
// probing, then SAT questions about the squares left.
class AmbiguityFinder {
  public:
    // `narrowed`: where line logic and probing left the grid, or empty for every value everywhere.
    // `kept`: the solve's SAT back end over `narrowed`, or null.
    AmbiguityFinder(const Puzzle& puzzle, const std::vector<Picture>& pictures,
                    std::vector<Domain> narrowed, std::unique_ptr<SatBackEnd> kept,
                    const SolveOptions& options)
        : hints_(LineHintsOf(puzzle)),
          pictures_(pictures),
          deadline_(options.timeLimit, options.abort),
          grid_(narrowed.empty() ? GridState(hints_.squares(), hints_.full)
                                 : GridState(std::move(narrowed))),
          known_(hints_.squares(), pictures.size() == 1 ? Known::Same : Known::Open),
          kept_(std::move(kept)) {
        for (const Picture& picture : pictures) MarkDifferences(picture);
    }

    void Run() {
        try {
            if (AllKnown() || !Narrow() || AllKnown()) return;
            AskSat();
        } catch (const std::bad_alloc&) {
            // Each square is known soundly as soon as it is marked, so what is marked stays true.
            outOfMemory_ = true;
        }
    }

    AmbiguousSquares Result() const {
        AmbiguousSquares result;
        result.total = static_cast<int64_t>(known_.size());
        for (size_t square = 0; square < known_.size(); ++square) {
            if (known_[square] == Known::Ambiguous) {
                result.squares.push_back({.row = static_cast<int>(square / hints_.width) + 1,
                                          .column = static_cast<int>(square % hints_.width) + 1});
            }
            if (known_[square] != Known::Open) ++result.proven;
        }
        result.complete = AllKnown();
        result.outgrewBudget = outgrewBudget_ && !result.complete;
        result.outOfMemory = outOfMemory_ && !result.complete;
        result.asked = asked_;
        result.askedSame = askedSame_;
        return result;
    }

  private:
    bool AllKnown() const {
        return std::find(known_.begin(), known_.end(), Known::Open) == known_.end();
    }

    const Picture& first() const { return pictures_.front(); }

    void MarkDifferences(const Picture& picture) {
        for (size_t square = 0; square < known_.size(); ++square) {
            if (picture[square] != first()[square]) known_[square] = Known::Ambiguous;
        }
    }

    // Line logic and probing, each step sound, so that a square they decide is the same in every
    // picture even where the time ran out; false where they stopped short.
    bool Narrow() {
        SolveCounters counters;
        Propagation propagation(hints_, grid_, counters, deadline_);
        propagation.QueueAll();
        Outcome outcome = propagation.Run();
        if (outcome == Outcome::Consistent) {
            grid_.Record();
            FoundPictures found(pictures_.size() + kProbedPictures);
            for (const Picture& picture : pictures_) found.Add(picture);
            size_t best = 0;
            outcome = Probe(grid_, propagation, counters, deadline_, found, best);
            for (const Picture& picture : found.pictures()) MarkDifferences(picture);
        }
        if (outcome == Outcome::Contradiction) return false;  // not the pictures of these hints
        for (size_t square = 0; square < known_.size(); ++square) {
            if (known_[square] == Known::Open && IsDecided(grid_.at(square))) {
                known_[square] = Known::Same;
            }
        }
        return outcome == Outcome::Consistent;
    }

    // One solver for every question, so that what it learns for one serves the next: the solve's
    // own where it is kept, else one made here.
    void AskSat() {
        DeadlineTerminator terminator(deadline_);
        if (kept_) {
            kept_->solver().connect_terminator(&terminator);
            AskKept(kept_->solver(), kept_->encoding());
            kept_.reset();
            return;
        }
        SatSolver sat;
        // Many short questions of one small problem: what CaDiCaL's simplifying between them
        // saves is less than it costs (on the 1,000 random 25 x 25 puzzles, 1.45 s instead of
        // 1.59 s for the squares; on the 50 of 40 x 40, 7.7 s instead of 8.4 s).
        for (const char* simplifying : {"elim", "probe", "subsume", "vivify"}) {
            sat.set(simplifying, 0);
        }
        sat.connect_terminator(&terminator);
        SatEncoding encoding(hints_, grid_, sat);
        outgrewBudget_ = encoding.TooLarge();
        if (!outgrewBudget_) AskEach(sat, encoding);
    }

    // The solve's solver knows the grid as the solve's probing left it: the squares narrowing
    // decided since are put to it as the facts they are.
    void AskKept(SatSolver& sat, SatEncoding& encoding) {
        for (size_t square = 0; square < known_.size(); ++square) {
            const int same = encoding.Literal(square, first()[square]);
            if (same == 0 || known_[square] != Known::Same) continue;
            sat.add(same);
            sat.add(0);
        }
        AskEach(sat, encoding);
    }

    // Whether a picture differs from the first in any square still open, asked of them all at
    // once: each picture found proves every square it differs in ambiguous; once none is left,
    // every open square keeps its value. Most squares keep theirs, and one proof for them all
    // costs far less than one for each.
    void AskEach(SatSolver& sat, SatEncoding& encoding) {
        asked_ = static_cast<int64_t>(OpenSquares().size());
        PreferOtherValues(sat, encoding);
        for (std::vector<size_t> open = OpenSquares(); !open.empty(); open = OpenSquares()) {
            const int guard = encoding.NewVariable();
            sat.add(-guard);
            for (size_t square : open) sat.add(-encoding.Literal(square, first()[square]));
            sat.add(0);
            sat.assume(guard);
            const int status = sat.solve();
            if (status == SatSolver::kSatisfiable) {
                MarkDifferences(encoding.PictureOf(sat));
            } else if (status == SatSolver::kUnsatisfiable) {
                for (size_t square : open) known_[square] = Known::Same;
                askedSame_ += static_cast<int64_t>(open.size());
            } else {
                asked_ -= static_cast<int64_t>(open.size());
                return;
            }
            sat.add(-guard);  // retires the question's clause
            sat.add(0);
        }
    }

    // Steers the solver away from the first picture in each open square, so that a picture it
    // finds differs in as many as it can and fewer questions are needed.
    void PreferOtherValues(SatSolver& sat, const SatEncoding& encoding) const {
        for (size_t square : OpenSquares()) sat.phase(-encoding.Literal(square, first()[square]));
    }

    std::vector<size_t> OpenSquares() const {
        std::vector<size_t> open;
        for (size_t square = 0; square < known_.size(); ++square) {
            if (known_[square] == Known::Open) open.push_back(square);
        }
        return open;
    }

    const LineHints hints_;
    const std::vector<Picture>& pictures_;
    const Deadline deadline_;
    GridState grid_;
    std::vector<Known> known_;
    bool outgrewBudget_ = false;
    bool outOfMemory_ = false;
    int64_t asked_ = 0;
    int64_t askedSame_ = 0;
    std::unique_ptr<SatBackEnd> kept_;
};

AmbiguousSquares FindAmbiguousSquares(const Puzzle& puzzle, const std::vector<Picture>& pictures,
                                      std::vector<Domain> narrowed,
                                      std::unique_ptr<SatBackEnd> kept,
                                      const SolveOptions& options) {
    if (pictures.empty()) {
        AmbiguousSquares nothing;
        nothing.total = int64_t{std::max<int>(puzzle.width, 0)} * std::max<int>(puzzle.height, 0);
        return nothing;
    }
    AmbiguityFinder finder(puzzle, pictures, std::move(narrowed), std::move(kept), options);
    finder.Run();
    return finder.Result();
}

}  // namespace

AmbiguousSquares FindAmbiguousSquares(const Puzzle& puzzle, const std::vector<Picture>& pictures,
                                      const SolveOptions& options) {
    return FindAmbiguousSquares(puzzle, pictures, {}, nullptr, options);
}

AmbiguousSquares FindAmbiguousSquares(const Puzzle& puzzle, const SolveResult& solved,
                                      const SolveOptions& options) {
    std::unique_ptr<SatBackEnd> kept = solved.satBackEnd ? solved.satBackEnd->Take() : nullptr;
    return FindAmbiguousSquares(puzzle, solved.pictures, solved.narrowed, std::move(kept), options);
}

}  // namespace hintloom
