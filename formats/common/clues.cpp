#include "formats/common/clues.h"

namespace hintloom {

void WriteEmptyLinesAsZero(Puzzle& puzzle) {
    for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (HintLine& line : *lines) {
            if (line.runs.empty()) line.runs.push_back({1, 0});
        }
    }
}

}  // namespace hintloom
