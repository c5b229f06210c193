// Builds a small puzzle from any bytes and solves it. Every picture reported must give every hint,
// two pictures must differ, and on a grid small enough to try every picture the verdict must be
// exactly what trying them all gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "solver/solver.h"

namespace hintloom::fuzzing {
namespace {

// Grids with at most this many pictures are tried picture by picture.
constexpr int64_t kMostPicturesTried = 20000;

int64_t PossiblePictures(const Puzzle& puzzle) {
    int64_t pictures = 1;
    for (int square = 0; square < puzzle.width * puzzle.height; ++square) {
        pictures *= static_cast<int64_t>(puzzle.colours.size() + 1);
        if (pictures > kMostPicturesTried) break;
    }
    return pictures;
}

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Next(int choices) { return at_ < size_ ? data_[at_++] % choices : 0; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

Puzzle PuzzleFrom(Bytes& bytes) {
    Puzzle puzzle;
    puzzle.width = static_cast<int16_t>(1 + bytes.Next(4));
    puzzle.height = static_cast<int16_t>(1 + bytes.Next(4));
    int colours = 1 + bytes.Next(3);
    puzzle.colours.resize(static_cast<size_t>(colours));
    auto lines = [&](size_t count) {
        std::vector<HintLine> made(count);
        for (HintLine& line : made) {
            for (int runs = bytes.Next(4); runs > 0; --runs) {
                line.runs.push_back({static_cast<uint8_t>(1 + bytes.Next(colours)),
                                     static_cast<uint8_t>(bytes.Next(5))});
            }
        }
        return made;
    };
    puzzle.columns = lines(static_cast<size_t>(puzzle.width));
    puzzle.rows = lines(static_cast<size_t>(puzzle.height));
    return puzzle;
}

// How many pictures give the hints, counting no further than two.
int CountPictures(const Puzzle& puzzle) {
    size_t squares = static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height);
    auto values = static_cast<uint8_t>(puzzle.colours.size() + 1);
    Picture picture(squares, 0);
    int found = 0;
    for (;;) {
        if (SatisfiesHints(puzzle, picture) && ++found == 2) return found;
        size_t k = 0;
        while (k < squares && ++picture[k] == values) picture[k++] = 0;
        if (k == squares) return found;
    }
}

}  // namespace
}  // namespace hintloom::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hintloom;
    using fuzzing::Require;
    fuzzing::Bytes bytes(data, size);
    Puzzle puzzle = fuzzing::PuzzleFrom(bytes);
    SolveResult solved = Solve(puzzle, {std::chrono::milliseconds(2000)});
    for (const Picture& picture : solved.pictures) {
        Require(SatisfiesHints(puzzle, picture), "every picture reported gives every hint");
    }
    if (solved.verdict == Verdict::Unique) Require(solved.pictures.size() == 1, "one picture");
    if (solved.verdict == Verdict::Multiple) {
        Require(solved.pictures.size() == 2 && solved.pictures[0] != solved.pictures[1],
                "two different pictures");
    }
    if (fuzzing::PossiblePictures(puzzle) <= fuzzing::kMostPicturesTried) {
        static const Verdict kByCount[] = {Verdict::None, Verdict::Unique, Verdict::Multiple};
        Require(solved.verdict == kByCount[fuzzing::CountPictures(puzzle)],
                "the verdict is what trying every picture gives");
    }
    return 0;
}
