#include "solver/narrowing_log.h"

namespace hintloom {
namespace {

// The log's entries square by square, each square's in the order they were made.
struct EntriesBySquare {
    std::vector<uint32_t> first;  // per square, and one past the last
    std::vector<uint32_t> entries;
};

template <typename Entry>
EntriesBySquare BySquare(const std::vector<Entry>& log, size_t squares) {
    EntriesBySquare by{std::vector<uint32_t>(squares + 1, 0), std::vector<uint32_t>(log.size())};
    for (const Entry& entry : log) ++by.first[entry.square + 1];
    for (size_t square = 0; square < squares; ++square) by.first[square + 1] += by.first[square];
    std::vector<uint32_t> next(by.first.begin(), by.first.end() - 1);
    for (size_t at = 0; at < log.size(); ++at) {
        by.entries[next[log[at].square]++] = static_cast<uint32_t>(at);
    }
    return by;
}

}  // namespace

std::vector<size_t> NarrowingLog::LinesBehind(const LineHints& hints, size_t failed) const {
    // One solve of a line wrote a stretch of entries of that line, and read its squares as the
    // entries before the stretch had left them; no two solves of a line touch, as a line is solved
    // again only once another has narrowed one of its squares.
    std::vector<uint32_t> solveStart(entries_.size());
    for (size_t at = 0; at < entries_.size(); ++at) {
        const bool goesOn = at > 0 && entries_[at - 1].line == entries_[at].line;
        solveStart[at] = goesOn ? solveStart[at - 1] : static_cast<uint32_t>(at);
    }
    const EntriesBySquare bySquare = BySquare(entries_, hints.squares());
    std::vector<uint8_t> solveNeeded(entries_.size(), 0);  // by its first entry
    std::vector<uint8_t> lineNeeded(hints.lines.size(), 0);
    lineNeeded[failed] = 1;
    struct Solve {
        size_t line;
        size_t start;
    };
    std::vector<Solve> toTrace = {{failed, entries_.size()}};
    while (!toTrace.empty()) {
        const Solve solve = toTrace.back();
        toTrace.pop_back();
        const SolverLine& line = hints.lines[solve.line];
        for (size_t i = 0; i < line.count; ++i) {
            const size_t square = line.first + i * line.step;
            for (uint32_t k = bySquare.first[square]; k < bySquare.first[square + 1]; ++k) {
                const uint32_t at = bySquare.entries[k];
                if (at >= solve.start) break;
                const uint32_t start = solveStart[at];
                if (solveNeeded[start] != 0) continue;
                solveNeeded[start] = 1;
                lineNeeded[entries_[at].line] = 1;
                toTrace.push_back({entries_[at].line, start});
            }
        }
    }
    std::vector<size_t> lines;
    for (size_t index = 0; index < lineNeeded.size(); ++index) {
        if (lineNeeded[index] != 0) lines.push_back(index);
    }
    return lines;
}

}  // namespace hintloom
