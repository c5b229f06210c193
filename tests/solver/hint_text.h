#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "model/puzzle.h"

namespace hintloom::testing {

// Runs written compactly for tables: "A2 B1 A0" is colour 1 of 2, colour 2 of 1, colour 1 of 0.
inline std::vector<Run> RunsOf(const std::string& text) {
    std::vector<Run> runs;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        runs.push_back({.colour = static_cast<uint8_t>(word[0] - 'A' + 1),
                        .length = static_cast<uint8_t>(std::stoi(word.substr(1)))});
    }
    return runs;
}

// Hint lines separated by '|': "A1|A2 B1|" is three lines, the last one empty.
inline std::vector<HintLine> LinesOf(const std::string& text) {
    std::vector<HintLine> lines;
    std::string rest = text;
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1)) {
        lines.push_back({RunsOf(rest.substr(0, bar))});
    }
    lines.push_back({RunsOf(rest)});
    return lines;
}

inline Puzzle PuzzleOf(const std::string& columns, const std::string& rows, int colours) {
    Puzzle puzzle;
    puzzle.columns = LinesOf(columns);
    puzzle.rows = LinesOf(rows);
    puzzle.width = static_cast<int16_t>(puzzle.columns.size());
    puzzle.height = static_cast<int16_t>(puzzle.rows.size());
    for (int c = 0; c < colours; ++c) {
        puzzle.colours.push_back({.code = std::string(1, static_cast<char>('A' + c))});
    }
    return puzzle;
}

}  // namespace hintloom::testing
