// How long finding the fewest lines that contradict each other takes; not a test.
//
//   hintloom-bench-contradiction [COUNT]
//
// Breaks COUNT (default 20) seeded random 30 x 30 pictures, half their squares filled: in one
// line, one square moves from one run to the next, which keeps every total, and the puzzle is
// kept only when it has no picture. Prints, for each, the lines found, how their contradiction
// shows and the time FindContradiction took, then the median and the maximum.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "solver/contradiction.h"
#include "solver/picture.h"

namespace {

using hintloom::Puzzle;

constexpr int kSide = 30;

// One square of a run given to the run after it, in a line with two runs at least; false when
// the picture's lines have none.
bool MoveOneSquare(Puzzle& puzzle, std::mt19937& random) {
    std::vector<hintloom::HintLine*> lines;
    for (auto* axis : {&puzzle.columns, &puzzle.rows}) {
        for (hintloom::HintLine& line : *axis) {
            if (line.runs.size() >= 2) lines.push_back(&line);
        }
    }
    if (lines.empty()) return false;
    hintloom::HintLine& line = *lines[random() % lines.size()];
    for (;;) {
        const size_t from = random() % (line.runs.size() - 1);
        if (line.runs[from].length < 2) continue;
        --line.runs[from].length;
        ++line.runs[from + 1].length;
        return true;
    }
}

Puzzle BrokenPuzzle(std::mt19937& random) {
    for (;;) {
        hintloom::Picture picture(kSide * kSide);
        for (uint8_t& square : picture) square = random() % 2 == 0 ? 1 : 0;
        Puzzle puzzle = hintloom::PuzzleOfPicture(kSide, kSide, 1, picture);
        if (!MoveOneSquare(puzzle, random)) continue;
        if (hintloom::Solve(puzzle).verdict == hintloom::Verdict::None) return puzzle;
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20;
    if (count < 1) {
        std::fprintf(stderr, "usage: hintloom-bench-contradiction [COUNT]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::mt19937 random(30);
    std::printf("Fewest contradicting lines of %d broken %d x %d puzzles (no target)\n", count,
                kSide, kSide);
    std::printf("%7s %6s %-8s %-8s %10s\n", "puzzle", "lines", "shown by", "minimal", "ms");
    std::vector<double> times;
    for (int k = 1; k <= count; ++k) {
        const Puzzle puzzle = BrokenPuzzle(random);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<hintloom::Contradiction> found = hintloom::FindContradiction(puzzle);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        if (!found) {
            std::printf("%7d %6s %-8s %-8s %10.2f\n", k, "-", "-", "-", took.count());
            continue;
        }
        std::printf("%7d %6zu %-8s %-8s %10.2f\n", k, found->lines.size(),
                    found->shownByLineLogic ? "line" : "search", found->minimal ? "yes" : "no",
                    took.count());
    }
    std::printf("median %.2f ms, max %.2f ms\n", Median(times),
                *std::max_element(times.begin(), times.end()));
    return 0;
}
