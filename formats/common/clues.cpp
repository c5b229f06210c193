#include "formats/common/clues.h"

#include <string>

namespace hintloom {

std::optional<int> WholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

void WriteEmptyLinesAsZero(Puzzle& puzzle) {
    for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (HintLine& line : *lines) {
            if (line.runs.empty()) line.runs.push_back({1, 0});
        }
    }
}

}  // namespace hintloom
