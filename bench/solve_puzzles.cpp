// Solver figures, beside their targets; not a test.
//
//   hintloom-bench-solve PUZZLE_FOLDER
//       e.g. build/bench/hintloom-bench-solve ../shared/puzzles
//   hintloom-bench-solve --write-sets FOLDER
//   hintloom-bench-solve --time DESCRIPTION...
//
// The first solves every description PUZZLE_FOLDER/*.txt, then seeded random pictures of growing
// size (the puzzle is the picture's hints), printing verdict, difficulty, time and counters. Peak
// memory is the process's so far, so the random puzzles come in growing size.
//
// --write-sets writes the seeded random sets that bench/run-benchmark races the library and the
// command on, as descriptions in FOLDER/SET/; --time solves each description in this process and
// prints a line for each: the file, verdict, deciding strategy, seconds and counters, then what
// the explanation `check` gives by default took: the ambiguous squares of a puzzle with a
// picture, the fewest contradicting lines of one without ("-" for none), its seconds, and
// whether it finished within the time the solve left.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/failure.h"
#include "conversion/write_it.h"
#include "formats/description/writer.h"
#include "solver/ambiguous_squares.h"
#include "solver/contradiction.h"
#include "solver/solver.h"

namespace {

using hintloom::Difficulty;
using hintloom::Puzzle;
using hintloom::SolveResult;
using hintloom::Verdict;

const char* NameOf(const std::optional<Difficulty>& difficulty) {
    return difficulty ? hintloom::NameOf(*difficulty) : "-";
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Timed {
    SolveResult result;
    double seconds;
};

// `explained`: the explanation follows, as in `check`, which then keeps the SAT back end for it.
Timed TimedSolve(const Puzzle& puzzle, bool explained = false) {
    const auto start = std::chrono::steady_clock::now();
    hintloom::SolveOptions options;
    options.keepSatBackEnd = explained;
    SolveResult result = hintloom::Solve(puzzle, options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {std::move(result), took.count()};
}

void PrintRow(const std::string& name, const Puzzle& puzzle, const Timed& timed) {
    const SolveResult& r = timed.result;
    std::printf("%-27s %4dx%-4d %-9s %-7s %8lld %9.4f %9llu %8llu %9llu %8.1f\n", name.c_str(),
                puzzle.width, puzzle.height, NameOf(r.verdict), NameOf(r.difficulty),
                static_cast<long long>(r.openAfterLineLogic.value_or(-1)), timed.seconds,
                static_cast<unsigned long long>(r.counters.lineSolves),
                static_cast<unsigned long long>(r.counters.probes),
                static_cast<unsigned long long>(r.counters.satConflicts), PeakMiB());
}

void PrintHeader(const char* targets) {
    std::printf("\n%s\n%-27s %9s %-9s %-7s %8s %9s %9s %8s %9s %8s\n", targets, "puzzle", "size",
                "verdict", "by", "open", "seconds", "lines", "probes", "conflicts", "peakMiB");
}

void SolveFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    PrintHeader("Survey puzzles (target: each within 10 s on one core)");
    for (const auto& path : paths) {
        try {
            const Puzzle puzzle =
                hintloom::ReadDescription(hintloom::TextSource::FromPath(path)).puzzle;
            PrintRow(path.filename().string(), puzzle, TimedSolve(puzzle));
        } catch (const hintloom::Failure& failure) {
            std::printf("%-22s unreadable: %s\n", path.filename().string().c_str(), failure.what());
        }
    }
}

// Random squares, `filled` in 100 of them coloured: black-and-white pictures this dense are
// settled by line logic alone.
hintloom::Picture RandomSquares(std::mt19937_64& random, int size, int filled) {
    hintloom::Picture picture(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (uint8_t& square : picture) square = static_cast<int>(random() % 100) < filled ? 1 : 0;
    return picture;
}

// Overlapping rectangles of three colours and of empty squares: random colour squares make
// short runs that line logic rarely settles, as a drawing would not.
hintloom::Picture RandomRectangles(std::mt19937_64& random, int size) {
    const auto side = static_cast<uint64_t>(size);
    const uint64_t largest = std::clamp<uint64_t>(side / 5, 4, 60);
    hintloom::Picture picture(side * side, 0);
    for (uint64_t count = side * side / 32; count-- > 0;) {
        const uint64_t width = 1 + random() % largest;
        const uint64_t height = 1 + random() % largest;
        const uint64_t left = random() % (side - std::min(width, side) + 1);
        const uint64_t top = random() % (side - std::min(height, side) + 1);
        const auto colour = static_cast<uint8_t>(random() % 4);
        for (uint64_t r = top; r < std::min(top + height, side); ++r) {
            for (uint64_t c = left; c < std::min(left + width, side); ++c) {
                picture[r * side + c] = colour;
            }
        }
    }
    return picture;
}

// The hints of the first of a few random pictures that line logic alone settles (checked
// untimed), so that the time is line logic's; the tries are printed beside it.
template <typename Draw>
void SolveLineSolvable(const std::string& kind, int size, int colours, Draw draw) {
    constexpr int kTries = 10;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const Puzzle puzzle = hintloom::PuzzleOfPicture(size, size, colours, draw());
        const hintloom::LineLogicGrid lines = hintloom::ApplyLineLogic(puzzle);
        if (!std::all_of(lines.domains.begin(), lines.domains.end(), hintloom::IsDecided)) continue;
        PrintRow(kind + " try" + std::to_string(attempt), puzzle, TimedSolve(puzzle));
        return;
    }
    std::printf("%s: none of %d pictures of %dx%d is line-solvable\n", kind.c_str(), kTries, size,
                size);
}

void SolveRandom() {
    PrintHeader(
        "Random line-solvable pictures (targets: 100x100 within 0.005 s, 1000x1000 within 1 s, "
        "under 512 MiB)");
    std::mt19937_64 random(2026);
    for (const int size : {30, 100, 300, 1000}) {
        SolveLineSolvable("b/w squares 85%", size, 1,
                          [&] { return RandomSquares(random, size, 85); });
        SolveLineSolvable("3 colours rectangles", size, 3,
                          [&] { return RandomRectangles(random, size); });
    }
    PrintHeader("Random black-and-white squares, 60% filled, that line logic leaves open");
    for (const int size : {30, 100}) {
        const Puzzle puzzle =
            hintloom::PuzzleOfPicture(size, size, 1, RandomSquares(random, size, 60));
        PrintRow("b/w squares 60%", puzzle, TimedSolve(puzzle));
    }
}

struct RandomSet {
    const char* name;
    int count;
    int width;
    int height;
    int colours;
    bool broken = false;  // one row's two runs swapped, which mostly leaves no picture
    int filled = 50;      // squares in 100 that hold a colour
};

constexpr RandomSet kRandomSets[] = {
    {"bw25", 1000, 25, 25, 1},
    {"bw30", 200, 30, 30, 1},
    {"bw40", 50, 40, 40, 1},
    {"colour20", 200, 20, 20, 3},
    {"broken25", 200, 25, 25, 1, true},
    {"wide70", 20, 70, 50, 1, false, 57},
};

// Two runs of different lengths in one row trade places: every total stays, the row still fits.
void SwapTwoRuns(Puzzle& puzzle, std::mt19937_64& random) {
    for (;;) {
        hintloom::HintLine& row = puzzle.rows[random() % puzzle.rows.size()];
        if (row.runs.size() < 2) continue;
        const size_t a = random() % row.runs.size();
        const size_t b = random() % row.runs.size();
        if (row.runs[a].length == row.runs[b].length) continue;
        std::swap(row.runs[a], row.runs[b]);
        return;
    }
}

// Half the squares filled, each with one of the colours alike likely: the random puzzles of the
// nonogram solver tournaments, which need not have a unique picture. No standard distribution, so
// that every platform draws the same sets.
Puzzle RandomPuzzle(std::mt19937_64& random, const RandomSet& set) {
    hintloom::Picture picture(static_cast<size_t>(set.width) * static_cast<size_t>(set.height));
    for (uint8_t& square : picture) {
        // Half filled as a coin toss, as the sets were first drawn.
        const bool filled =
            set.filled == 50 ? random() % 2 == 0 : static_cast<int>(random() % 100) < set.filled;
        square =
            static_cast<uint8_t>(filled ? 1 + random() % static_cast<uint64_t>(set.colours) : 0);
    }
    Puzzle puzzle = hintloom::PuzzleOfPicture(set.width, set.height, set.colours, picture);
    if (set.broken) SwapTwoRuns(puzzle, random);
    return puzzle;
}

void WriteSets(const std::filesystem::path& folder) {
    std::mt19937_64 random(2025);
    for (const RandomSet& set : kRandomSets) {
        const std::filesystem::path into = folder / set.name;
        std::filesystem::create_directories(into);
        for (int i = 0; i < set.count; ++i) {
            Puzzle puzzle = RandomPuzzle(random, set);
            char name[32];
            std::snprintf(name, sizeof name, "%04d.txt", i);
            puzzle.title = std::string(set.name) + " " + name;
            std::FILE* file = std::fopen((into / name).c_str(), "wb");
            if (file == nullptr) throw std::runtime_error("cannot write " + (into / name).string());
            const std::string text = hintloom::DescriptionText(puzzle);
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
}

struct Explained {
    const char* kind = "-";
    double seconds = 0;
    bool complete = true;
};

// What `check` explains after its verdict, in the time the solve left of the default limit.
Explained TimedExplanation(const Puzzle& puzzle, const Timed& solved) {
    const hintloom::SolveOptions defaults;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        defaults.timeLimit - std::chrono::duration<double>(solved.seconds));
    const hintloom::SolveOptions options{std::max(left, std::chrono::milliseconds(0))};
    const auto start = std::chrono::steady_clock::now();
    Explained explained;
    const Verdict verdict = solved.result.verdict;
    if (verdict == Verdict::Unique || verdict == Verdict::Multiple) {
        explained.kind = "ambiguous";
        explained.complete =
            hintloom::FindAmbiguousSquares(puzzle, solved.result, options).complete;
    } else if (verdict == Verdict::None) {
        explained.kind = "contradiction";
        const auto found = hintloom::FindContradiction(puzzle, options);
        explained.complete = found && found->minimal;
    }
    explained.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return explained;
}

void TimeEach(int count, char** paths) {
    for (int i = 0; i < count; ++i) {
        const Puzzle puzzle =
            hintloom::ReadDescription(hintloom::TextSource::FromPath(paths[i])).puzzle;
        const Timed timed = TimedSolve(puzzle, true);
        const SolveResult& r = timed.result;
        const Explained explained = TimedExplanation(puzzle, timed);
        std::printf("%s %s %s %.6f %llu %llu %llu %s %.6f %s\n", paths[i], NameOf(r.verdict),
                    r.decidedBy ? hintloom::NameOf(*r.decidedBy) : "-", timed.seconds,
                    static_cast<unsigned long long>(r.counters.lineSolves),
                    static_cast<unsigned long long>(r.counters.probes),
                    static_cast<unsigned long long>(r.counters.satConflicts), explained.kind,
                    explained.seconds, explained.complete ? "complete" : "stopped");
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hintloom-bench-solve PUZZLE_FOLDER\n"
                 "       hintloom-bench-solve --write-sets FOLDER\n"
                 "       hintloom-bench-solve --time DESCRIPTION...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    try {
        if (mode == "--write-sets" && argc == 3) {
            WriteSets(argv[2]);
        } else if (mode == "--time") {
            TimeEach(argc - 2, argv + 2);
        } else if (argc == 2 && !mode.starts_with("--")) {
            SolveFolder(argv[1]);
            SolveRandom();
        } else {
            return Usage();
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "hintloom-bench-solve: %s\n", failure.what());
        return 1;
    }
    return 0;
}
