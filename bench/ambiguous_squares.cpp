// How long finding the ambiguous squares of a puzzle with several pictures takes; not a test.
//
//   hintloom-bench-ambiguous PUZZLE_FOLDER
//       e.g. build/bench/hintloom-bench-ambiguous ../shared/puzzles
//
// First a seeded random 40 x 40 black-and-white picture's hints that have several pictures, and the
// sums over those of a hundred seeded 25 x 25 pictures that have several, then
// for each description PUZZLE_FOLDER/*.txt the first variant with several pictures among those
// that move one square from one run of a line to another of its colour (the line keeps its totals
// and fits as before). Each prints as it finishes: the solve's time, the ambiguous
// squares, how many squares the SAT back end was asked about and how many of those it found the
// same in every picture, and the time the squares took; then the totals.

#include "solver/ambiguous_squares.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "base/failure.h"
#include "conversion/write_it.h"
#include "solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;
using hintloom::AmbiguousSquares;
using hintloom::Puzzle;
using hintloom::SolveResult;
using hintloom::Verdict;

// A variant's solve is given this long; one undecided in it is passed over.
constexpr std::chrono::milliseconds kVariantSolve{10000};
// Variants tried of each puzzle at most.
constexpr int kMostVariants = 3000;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Totals {
    int puzzles = 0;
    int64_t ambiguous = 0;
    int64_t asked = 0;
    int64_t same = 0;
    double solveSeconds = 0;
    double seconds = 0;
    int incomplete = 0;

    void Add(const AmbiguousSquares& found, double solve, double took) {
        Add({1, static_cast<int64_t>(found.squares.size()), found.asked, found.askedSame, solve,
             took, found.complete ? 0 : 1});
    }
    void Add(const Totals& more) {
        puzzles += more.puzzles;
        ambiguous += more.ambiguous;
        asked += more.asked;
        same += more.same;
        solveSeconds += more.solveSeconds;
        seconds += more.seconds;
        incomplete += more.incomplete;
    }
};

void PrintHeader() {
    std::printf("%-12s %-9s %-28s %9s %9s %11s %7s %6s %9s\n", "puzzle", "size", "changed",
                "solve s", "ambiguous", "proven", "asked", "same", "seconds");
}

// Times the ambiguous squares of a puzzle that `solved` found several pictures of.
void Measure(const std::string& name, const std::string& changed, const Puzzle& puzzle,
             const SolveResult& solved, double solveSeconds, Totals& totals) {
    const Clock::time_point start = Clock::now();
    const AmbiguousSquares found = hintloom::FindAmbiguousSquares(puzzle, solved.pictures);
    const double seconds = SecondsSince(start);
    const std::string size = std::to_string(puzzle.width) + "x" + std::to_string(puzzle.height);
    const std::string proven = std::to_string(found.proven) + "/" + std::to_string(found.total);
    std::printf("%-12s %-9s %-28s %9.4f %9zu %11s %7lld %6lld %9.4f%s\n", name.c_str(),
                size.c_str(), changed.c_str(), solveSeconds, found.squares.size(), proven.c_str(),
                static_cast<long long>(found.asked), static_cast<long long>(found.askedSame),
                seconds, found.complete ? "" : " INCOMPLETE");
    totals.Add(found, solveSeconds, seconds);
}

// The hints of a random black-and-white picture, each square filled at even odds.
Puzzle HalfFilled(std::mt19937_64& random, int side) {
    hintloom::Picture picture(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (uint8_t& square : picture) square = random() % 2 == 0 ? 1 : 0;
    return hintloom::PuzzleOfPicture(side, side, 1, picture);
}

// A seeded random picture's hints, redrawn until they have several pictures.
void MeasureRandom(Totals& totals) {
    std::mt19937_64 random(40);
    constexpr int kSide = 40;
    for (int attempt = 1;; ++attempt) {
        const Puzzle puzzle = HalfFilled(random, kSide);
        const Clock::time_point start = Clock::now();
        const SolveResult solved = hintloom::Solve(puzzle);
        if (solved.verdict != Verdict::Multiple) continue;
        Measure("random", "drawn " + std::to_string(attempt) + " time(s)", puzzle, solved,
                SecondsSince(start), totals);
        return;
    }
}

// The sum over a hundred seeded 25 x 25 pictures, half filled, with several pictures: the puzzles
// of the benchmark's largest random set, most of which have several.
void MeasureRandomSet(Totals& totals) {
    std::mt19937_64 random(25);
    constexpr int kSide = 25;
    Totals set;
    for (int drawn = 0; drawn < 100; ++drawn) {
        const Puzzle puzzle = HalfFilled(random, kSide);
        const Clock::time_point start = Clock::now();
        const SolveResult solved = hintloom::Solve(puzzle);
        if (solved.verdict != Verdict::Multiple) continue;
        const double solveSeconds = SecondsSince(start);
        const Clock::time_point found = Clock::now();
        const AmbiguousSquares ambiguous = hintloom::FindAmbiguousSquares(puzzle, solved.pictures);
        set.Add(ambiguous, solveSeconds, SecondsSince(found));
    }
    std::printf("%-12s %-9s %-28s %9.4f %9lld %11s %7lld %6lld %9.4f  (sums)\n", "random set",
                "25x25", (std::to_string(set.puzzles) + " of 100 drawn").c_str(), set.solveSeconds,
                static_cast<long long>(set.ambiguous), "-", static_cast<long long>(set.asked),
                static_cast<long long>(set.same), set.seconds);
    totals.Add(set);
}

struct Variant {
    Puzzle puzzle;
    std::string changed;
};

// Each variant that moves one square from one run of a line to another run of its colour: rows
// first, then columns.
std::vector<Variant> VariantsOf(const Puzzle& puzzle) {
    std::vector<Variant> variants;
    for (const bool rows : {true, false}) {
        const std::vector<hintloom::HintLine>& lines = rows ? puzzle.rows : puzzle.columns;
        for (size_t line = 0; line < lines.size(); ++line) {
            const std::vector<hintloom::Run>& runs = lines[line].runs;
            for (size_t from = 0; from < runs.size(); ++from) {
                for (size_t to = 0; to < runs.size(); ++to) {
                    if (to == from || runs[from].colour != runs[to].colour ||
                        runs[from].length < 2 || runs[to].length == 255) {
                        continue;
                    }
                    Variant variant{puzzle, ""};
                    std::vector<hintloom::HintLine>& changed =
                        rows ? variant.puzzle.rows : variant.puzzle.columns;
                    --changed[line].runs[from].length;
                    ++changed[line].runs[to].length;
                    variant.changed = std::string(rows ? "row " : "column ") +
                                      std::to_string(line + 1) + ": run " +
                                      std::to_string(from + 1) + " to " + std::to_string(to + 1);
                    variants.push_back(std::move(variant));
                }
            }
        }
    }
    return variants;
}

void MeasureVariant(const std::filesystem::path& path, Totals& totals) {
    const std::string name = path.filename().string();
    const Puzzle puzzle = hintloom::ReadDescription(hintloom::TextSource::FromPath(path)).puzzle;
    int tried = 0;
    for (const Variant& variant : VariantsOf(puzzle)) {
        if (++tried > kMostVariants) break;
        const Clock::time_point start = Clock::now();
        const SolveResult solved = hintloom::Solve(variant.puzzle, {kVariantSolve});
        if (solved.verdict != Verdict::Multiple) continue;
        Measure(name, variant.changed, variant.puzzle, solved, SecondsSince(start), totals);
        return;
    }
    const char* which = tried > kMostVariants ? "the first" : "all";
    std::printf("%-12s none of %s %d variants has several pictures\n", name.c_str(), which,
                std::min(tried, kMostVariants));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hintloom-bench-ambiguous PUZZLE_FOLDER\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    if (error) {
        std::fprintf(stderr, "hintloom-bench-ambiguous: %s: %s\n", argv[1],
                     error.message().c_str());
        return 2;
    }
    std::sort(paths.begin(), paths.end());
    std::printf(
        "Ambiguous squares of puzzles with several pictures (asked: squares put to SAT; "
        "same: of those, the same in every picture)\n");
    PrintHeader();
    Totals totals;
    MeasureRandom(totals);
    MeasureRandomSet(totals);
    for (const auto& path : paths) {
        try {
            MeasureVariant(path, totals);
        } catch (const hintloom::Failure& failure) {
            std::printf("%-12s unreadable: %s\n", path.filename().string().c_str(), failure.what());
        }
    }
    std::printf(
        "total: %d puzzles, %lld ambiguous squares, %lld asked, %lld same, solves %.3f s, "
        "ambiguous squares %.3f s, %d incomplete\n",
        totals.puzzles, static_cast<long long>(totals.ambiguous),
        static_cast<long long>(totals.asked), static_cast<long long>(totals.same),
        totals.solveSeconds, totals.seconds, totals.incomplete);
    return 0;
}
