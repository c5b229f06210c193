/*
 * Fills in clue lines without runs and splits clue text into words.
 */
#include "formats/common/clues.h"

#include <algorithm>

namespace hintloom {

void WriteEmptyLinesAsZero(Puzzle& puzzle) {
    for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (HintLine& line : *lines) {
            // This is colour 1 with length 0. A line that has runs is left alone, so a second call
            // changes nothing.
            if (line.runs.empty()) line.runs.push_back({1, 0});
        }
    }
}

std::vector<std::string_view> ClueWords(std::string_view line) {
    std::vector<std::string_view> words;
    // Separators in a row are skipped together, so `3, 1` gives two words. The words point into
    // the text of `line`, which has to outlive them.
    for (size_t start = line.find_first_not_of(" \t,"); start != std::string_view::npos;) {
        size_t end = std::min(line.find_first_of(" \t,", start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(" \t,", end);
    }
    return words;
}

}  // namespace hintloom
