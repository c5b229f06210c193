#include "solver/other_picture.h"

#include <array>
#include <bit>

#include "solver/deadline.h"
#include "solver/line_hints.h"
#include "solver/propagation.h"

namespace hintloom {

namespace {

class OtherSearch {
  public:
    OtherSearch(const Puzzle& puzzle, std::vector<Domain> lineLogic, const Picture& known,
                const Picture& guide, uint64_t guesses, const SolveOptions& options)
        : hints_(LineHintsOf(puzzle)),
          grid_(std::move(lineLogic)),
          deadline_(options.timeLimit, options.abort),
          propagation_(hints_, grid_, counters_, deadline_),
          known_(known),
          guide_(guide),
          guessesLeft_(guesses) {
        grid_.Record();
    }

    OtherPicture Run() {
        OtherPicture result;
        result.found = Search();
        if (result.found == OtherPicture::Found::Another) {
            for (const Domain domain : grid_.domains()) result.picture.push_back(ValueOf(domain));
        }
        return result;
    }

  private:
    using Found = OtherPicture::Found;

    // From a consistent grid narrowed by line logic. A guide's value is tried first. Without one,
    // until some square differs from the known picture, other values are tried first, and from
    // then on the known ones, since line logic then settles the differences a picture close to
    // the known one needs.
    Found Search() {
        if (grid_.Solved()) return DecidedDiffer() ? Found::Another : Found::None;
        const size_t square = FirstOpen();
        for (const Domain tried : InOrder(square)) {
            for (Domain left = tried; left != 0; left = static_cast<Domain>(left & (left - 1))) {
                const Found found = Guess(square, DomainOf(std::countr_zero(left)));
                if (found != Found::None) return found;
            }
        }
        return Found::None;
    }

    // The square's values in the order to try them, as sets that together hold each once.
    std::array<Domain, 3> InOrder(size_t square) const {
        const Domain values = grid_.at(square);
        const Domain knownValue = DomainOf(known_[square]);
        const Domain guided = guide_.empty() ? 0 : values & DomainOf(guide_[square]);
        const auto others = static_cast<Domain>(values & ~knownValue & ~guided);
        const auto same = static_cast<Domain>(values & knownValue & ~guided);
        if (guided != 0 || !DecidedDiffer()) return {guided, others, same};
        return {0, same, others};
    }

    Found Guess(size_t square, Domain value) {
        if (guessesLeft_ == 0) return Found::GaveUp;
        --guessesLeft_;
        const size_t mark = grid_.Mark();
        propagation_.Restrict(square, value);
        const Outcome outcome = propagation_.Run();
        Found found = Found::None;
        if (outcome == Outcome::OutOfTime) found = Found::GaveUp;
        if (outcome == Outcome::Consistent) found = Search();
        if (found != Found::Another) grid_.Undo(mark);
        return found;
    }

    // Whether a decided square has another value than in the known picture.
    bool DecidedDiffer() const {
        for (size_t square = 0; square < known_.size(); ++square) {
            const Domain domain = grid_.at(square);
            if (IsDecided(domain) && ValueOf(domain) != known_[square]) return true;
        }
        return false;
    }

    size_t FirstOpen() const {
        size_t square = 0;
        while (IsDecided(grid_.at(square))) ++square;
        return square;
    }

    const LineHints hints_;
    GridState grid_;
    SolveCounters counters_;
    const Deadline deadline_;
    Propagation propagation_;
    const Picture& known_;
    const Picture& guide_;
    uint64_t guessesLeft_;
};

}  // namespace

OtherPicture FindOtherPicture(const Puzzle& puzzle, std::vector<Domain> lineLogic,
                              const Picture& known, uint64_t guesses, const SolveOptions& options,
                              const Picture& guide) {
    return OtherSearch(puzzle, std::move(lineLogic), known, guide, guesses, options).Run();
}

}  // namespace hintloom
