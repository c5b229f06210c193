// Builds a small puzzle from any bytes and solves it. Every picture reported must give every hint,
// two pictures must differ, and on a grid small enough to try every picture the verdict must be
// exactly what trying them all gives, and so must the ambiguous squares; where that is none, the
// lines that contradict each other must have no picture, and with any one of them left out, the
// others one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "model/picture_runs.h"
#include "solver/ambiguous_squares.h"
#include "solver/contradiction.h"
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

// What trying every picture finds: how many give the hints, and the values each square has in them
// (bit v for value v).
struct Tried {
    int pictures = 0;
    std::vector<uint16_t> values;
};

Tried TryEveryPicture(const Puzzle& puzzle) {
    size_t squares = static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height);
    auto values = static_cast<uint8_t>(puzzle.colours.size() + 1);
    Picture picture(squares, 0);
    Tried tried;
    tried.values.assign(squares, 0);
    for (;;) {
        if (SatisfiesHints(puzzle, picture)) {
            ++tried.pictures;
            for (size_t k = 0; k < squares; ++k)
                tried.values[k] |= static_cast<uint16_t>(1u << picture[k]);
        }
        size_t k = 0;
        while (k < squares && ++picture[k] == values) picture[k++] = 0;
        if (k == squares) return tried;
    }
}

// A square is reported ambiguous exactly when it has two values among all the pictures, found as
// check finds them, from where the solve left the grid and from its SAT back end.
void RequireAmbiguityAsTried(const Puzzle& puzzle, const SolveResult& solved, const Tried& tried) {
    if (solved.verdict != Verdict::Unique && solved.verdict != Verdict::Multiple) return;
    AmbiguousSquares ambiguous =
        FindAmbiguousSquares(puzzle, solved, {std::chrono::milliseconds(2000)});
    if (!ambiguous.complete) return;
    std::vector<uint8_t> reported(tried.values.size(), 0);
    for (const Square& square : ambiguous.squares) {
        reported[static_cast<size_t>((square.row - 1) * puzzle.width + square.column - 1)] = 1;
    }
    for (size_t k = 0; k < tried.values.size(); ++k) {
        bool several = (tried.values[k] & (tried.values[k] - 1)) != 0;
        Require(several == (reported[k] != 0),
                several ? "a square that differs between two pictures is reported ambiguous"
                        : "a square reported ambiguous differs between two pictures");
    }
}

// The lines each picture gives, as bits: rows from bit 0, then columns.
std::vector<uint32_t> LinesGiven(const Puzzle& puzzle) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    auto values = static_cast<uint8_t>(puzzle.colours.size() + 1);
    Picture picture(width * height, 0);
    std::vector<uint32_t> given;
    for (;;) {
        uint32_t lines = 0;
        for (size_t r = 0; r < height; ++r) {
            lines |= PictureLineGives(picture, r * width, 1, width, puzzle.rows[r]) ? 1u << r : 0;
        }
        for (size_t c = 0; c < width; ++c) {
            const bool gives = PictureLineGives(picture, c, width, height, puzzle.columns[c]);
            lines |= gives ? 1u << (height + c) : 0;
        }
        given.push_back(lines);
        size_t k = 0;
        while (k < picture.size() && ++picture[k] == values) picture[k++] = 0;
        if (k == picture.size()) return given;
    }
}

void CheckContradiction(const Puzzle& puzzle) {
    const std::optional<Contradiction> found =
        FindContradiction(puzzle, {std::chrono::milliseconds(2000)});
    Require(found.has_value() && found->minimal, "a puzzle without a picture has lines to blame");
    const std::vector<uint32_t> given = LinesGiven(puzzle);
    auto somePictureGives = [&](uint32_t lines) {
        for (const uint32_t gives : given) {
            if ((gives & lines) == lines) return true;
        }
        return false;
    };
    uint32_t lines = 0;
    for (const PuzzleLine& line : found->lines) {
        lines |= 1u << (line.axis == Axis::Rows ? line.index - 1 : puzzle.height + line.index - 1);
    }
    Require(!somePictureGives(lines), "the lines found have no picture together");
    for (uint32_t rest = lines; rest != 0; rest &= rest - 1) {
        Require(somePictureGives(lines & ~(rest & -rest)), "every line found is needed");
    }
}

}  // namespace
}  // namespace hintloom::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hintloom;
    using fuzzing::Require;
    fuzzing::Bytes bytes(data, size);
    Puzzle puzzle = fuzzing::PuzzleFrom(bytes);
    SolveOptions solving{std::chrono::milliseconds(2000)};
    solving.keepSatBackEnd = true;  // as check keeps it, for the ambiguous squares
    SolveResult solved = Solve(puzzle, solving);
    for (const Picture& picture : solved.pictures) {
        Require(SatisfiesHints(puzzle, picture), "every picture reported gives every hint");
    }
    if (solved.verdict == Verdict::Unique) Require(solved.pictures.size() == 1, "one picture");
    if (solved.verdict == Verdict::Multiple) {
        Require(solved.pictures.size() == 2 && solved.pictures[0] != solved.pictures[1],
                "two different pictures");
    }
    if (fuzzing::PossiblePictures(puzzle) <= fuzzing::kMostPicturesTried) {
        const fuzzing::Tried tried = fuzzing::TryEveryPicture(puzzle);
        static const Verdict kByCount[] = {Verdict::None, Verdict::Unique, Verdict::Multiple};
        Require(solved.verdict == kByCount[std::min(tried.pictures, 2)],
                "the verdict is what trying every picture gives");
        fuzzing::RequireAmbiguityAsTried(puzzle, solved, tried);
        if (solved.verdict == Verdict::None) fuzzing::CheckContradiction(puzzle);
    }
    return 0;
}
