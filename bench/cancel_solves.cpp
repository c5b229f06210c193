// How soon a solve stops once it is cancelled from another thread; not a test.
//
//   hintloom-bench-cancel PUZZLE_FOLDER
//       e.g. build/bench/hintloom-bench-cancel ../shared/puzzles
//
// Solves every description PUZZLE_FOLDER/*.txt once to time it, then again several times, each
// cancelled at another point of that time, and prints the longest wait from the cancel to the
// solve's return; the same for line logic alone, and for a random puzzle that the SAT search takes
// seconds over.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/failure.h"
#include "conversion/write_it.h"
#include "solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;
using hintloom::Puzzle;
using hintloom::SolveOptions;

constexpr double kTargetMs = 20;
constexpr double kCancelPoints[] = {0.1, 0.3, 0.5, 0.7, 0.9};
constexpr int kLongestMs = 3000;

double MsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Runs `work(options)` on a thread of its own and cancels it after `after`; the milliseconds from
// the cancel to its return, or a negative number when it returned first.
template <typename Work>
double CancelAfter(const Work& work, std::chrono::duration<double, std::milli> after) {
    std::atomic<bool> cancelled{false};
    SolveOptions options;
    options.abort = [&] { return cancelled.load(std::memory_order_relaxed); };
    Clock::time_point returned;
    std::thread solving([&] {
        work(options);
        returned = Clock::now();
    });
    std::this_thread::sleep_for(after);
    const Clock::time_point cancel = Clock::now();
    cancelled = true;
    solving.join();
    return MsBetween(cancel, returned);
}

struct Row {
    double untimedMs = 0;
    int cancels = 0;  // that landed before the work was done
    double worstMs = 0;
};

// The work is timed first, up to kLongestMs, and cancelled at points spread over that time.
template <typename Work>
Row Measure(const Work& work) {
    Row row;
    const Clock::time_point start = Clock::now();
    work(SolveOptions{.timeLimit = std::chrono::milliseconds(kLongestMs)});
    row.untimedMs = MsBetween(start, Clock::now());
    for (double point : kCancelPoints) {
        const double waited =
            CancelAfter(work, std::chrono::duration<double, std::milli>(row.untimedMs * point));
        if (waited < 0) continue;
        ++row.cancels;
        row.worstMs = std::max(row.worstMs, waited);
    }
    return row;
}

// The target is the survey puzzles'; the random puzzle's search is shown beside them without one,
// as CaDiCaL, while it simplifies a large problem, asks for a cancel less often.
void PrintRow(const std::string& name, const char* what, const Row& row, bool targeted) {
    std::printf("%-24s %-10s %10.2f %8d", name.c_str(), what, row.untimedMs, row.cancels);
    if (row.cancels == 0) {
        std::printf("  %9s\n", "-");
    } else {
        const char* verdict = !targeted                  ? "(no target)"
                              : row.worstMs <= kTargetMs ? "met"
                                                         : "MISSED";
        std::printf("  %9.3f  %s\n", row.worstMs, verdict);
    }
}

void MeasurePuzzle(const std::string& name, const Puzzle& puzzle, bool targeted) {
    PrintRow(name, "solve", Measure([&](const SolveOptions& o) { hintloom::Solve(puzzle, o); }),
             targeted);
    PrintRow(name, "line logic",
             Measure([&](const SolveOptions& o) { hintloom::ApplyLineLogic(puzzle, o); }),
             targeted);
}

// Random black-and-white squares, 60 in 100 filled: line logic leaves most of them to the search.
Puzzle SearchPuzzle() {
    std::mt19937_64 random(2);  // one whose search takes seconds
    constexpr int kSide = 100;
    hintloom::Picture picture(kSide * kSide);
    for (uint8_t& square : picture) square = random() % 100 < 60 ? 1 : 0;
    return hintloom::PuzzleOfPicture(kSide, kSide, 1, picture);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hintloom-bench-cancel PUZZLE_FOLDER\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::printf(
        "Cancelling from another thread (target: each survey puzzle returns within %.0f ms)\n",
        kTargetMs);
    std::printf("%-24s %-10s %10s %8s  %9s\n", "puzzle", "work", "untimed ms", "cancels",
                "worst ms");
    for (const auto& path : paths) {
        try {
            MeasurePuzzle(path.filename().string(),
                          hintloom::ReadDescription(hintloom::TextSource::FromPath(path)).puzzle,
                          true);
        } catch (const hintloom::Failure& failure) {
            std::printf("%-24s unreadable: %s\n", path.filename().string().c_str(), failure.what());
        }
    }
    MeasurePuzzle("b/w squares 60% 100x100", SearchPuzzle(), false);
    return 0;
}
