#include "formats/pattern/pattern_writer.h"

#include <set>

#include "base/failure.h"
#include "formats/common/colours.h"

namespace hintloom {

namespace {

void RefuseColours(const Puzzle& puzzle) {
    std::set<uint8_t> used;
    for (const std::vector<HintLine>* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            for (Run run : line.runs) {
                if (run.length > 0) used.insert(run.colour);
            }
        }
    }
    if (used.size() <= 1) return;
    std::string codes;
    for (uint8_t colour : used) {
        const Colour& named = puzzle.colours[colour - 1u];
        // A puzzle file keeps no codes.
        codes += (codes.empty() ? "" : ", ") +
                 Quoted(named.code.empty() ? HexRgb(named.rgb) : named.code);
    }
    throw Failure(puzzle.source, "its runs have " + std::to_string(used.size()) + " colours (" +
                                     codes +
                                     "), but a Pattern game holds black-and-white puzzles only");
}

// The columns or the rows, and how they are measured.
struct Lines {
    const std::vector<HintLine>& lines;
    const char* item;    // what one line is
    int16_t length;      // of each line
    const char* extent;  // what the length is
};

// The game refuses a line whose runs, a square apart, are longer than the line.
void RequireFit(const Lines& lines, size_t index, const Puzzle& puzzle) {
    const HintLine& line = lines.lines[index];
    int needed = -1;
    for (Run run : line.runs) {
        if (run.length > 0) needed += run.length + 1;
    }
    if (needed <= lines.length) return;
    throw Failure(puzzle.source, line.sourceLine,
                  std::string(lines.item) + " " + std::to_string(index + 1) + ": its runs need " +
                      std::to_string(needed) + " squares, but the puzzle is " +
                      std::to_string(lines.length) + " " + lines.extent +
                      ", which a Pattern game refuses");
}

std::string Clues(const Lines& lines, const Puzzle& puzzle) {
    std::string clues;
    for (size_t k = 0; k < lines.lines.size(); ++k) {
        RequireFit(lines, k, puzzle);
        if (k > 0) clues += '/';
        bool first = true;
        for (Run run : lines.lines[k].runs) {
            if (run.length == 0) continue;
            if (!first) clues += '.';
            clues += std::to_string(run.length);
            first = false;
        }
    }
    return clues;
}

}  // namespace

std::string PatternGameId(const Puzzle& puzzle) {
    RefuseColours(puzzle);
    return std::to_string(puzzle.width) + "x" + std::to_string(puzzle.height) + ":" +
           Clues({puzzle.columns, "column", puzzle.height, "high"}, puzzle) + "/" +
           Clues({puzzle.rows, "row", puzzle.width, "wide"}, puzzle) + "\n";
}

}  // namespace hintloom
