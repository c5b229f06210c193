/*
 * Turns a row-major picture into hints, walking columns and then rows through one line scanner
 * that takes a start and a step. A line of the given puzzle that already matches is copied whole;
 * otherwise its runs are counted from the squares. Runs too long for a byte are collected and
 * worded separately.
 */
#include "model/picture_hints.h"

#include <algorithm>

#include "base/failure.h"
#include "model/picture_runs.h"

namespace hintloom {

namespace {

const HintLine* LineOf(const Puzzle* own, std::vector<HintLine> Puzzle::*lines, size_t index) {
    if (own == nullptr || index >= (own->*lines).size()) return nullptr;
    return &(own->*lines)[index];
}

}  // namespace

PictureLineHint HintOfPictureLine(const std::vector<uint8_t>& picture, size_t first, size_t step,
                                  size_t count, const HintLine* own) {
    // Tried first, since counted runs would lose the zero-length runs and the source line.
    if (own != nullptr && PictureLineGives(picture, first, step, count, *own)) return {*own, 0, 0};
    PictureLineHint line;
    uint8_t previous = 0;
    size_t start = 0;
    // One past the end, as an empty square, ends the last run.
    for (size_t i = 0; i <= count; ++i) {
        const uint8_t value = i < count ? picture[first + i * step] : 0;
        // A run ends at any change of value, so colours may touch: 1 1 2 0 gives {1, 2} and {2,
        // 1}.
        if (value == previous) continue;
        if (previous != 0) {
            const size_t length = i - start;
            // Must come before the cast, which would turn 300 into 44; runs already gathered are
            // dropped.
            if (length > static_cast<size_t>(kLongestRun)) return {{}, length, start};
            line.hint.runs.push_back({previous, static_cast<uint8_t>(length)});
        }
        previous = value;
        start = i;
    }
    return line;
}

PictureHints HintsOfPicture(const std::vector<uint8_t>& picture, int width, int height,
                            const Puzzle* own) {
    const auto w = static_cast<size_t>(width);
    const auto h = static_cast<size_t>(height);
    PictureHints hints;
    const auto add = [&](Axis axis, size_t index, PictureLineHint line,
                         std::vector<HintLine>& lines) {
        if (!line.fits()) {
            hints.overlong.push_back(
                {axis, static_cast<int>(index + 1), line.overlong, line.overlongAt});
        }
        // An overlong line still adds its empty hint, keeping later lines at their own index.
        lines.push_back(std::move(line.hint));
    };
    for (size_t c = 0; c < w; ++c) {
        add(Axis::Columns, c, HintOfPictureLine(picture, c, w, h, LineOf(own, &Puzzle::columns, c)),
            hints.columns);
    }
    for (size_t r = 0; r < h; ++r) {
        add(Axis::Rows, r, HintOfPictureLine(picture, r * w, 1, w, LineOf(own, &Puzzle::rows, r)),
            hints.rows);
    }
    return hints;
}

std::string WhyNotRunLength(std::string_view digits) {
    // Leading zeros go but the last digit stays: "0300" becomes "300", "000" becomes "0".
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return "a run of " + Clipped(digits) + " squares; a puzzle file holds runs of at most " +
           std::to_string(kLongestRun);
}

std::string OverlongText(const OverlongRun& run) {
    return std::string(run.axis == Axis::Columns ? "column " : "row ") + std::to_string(run.index) +
           ": " + WhyNotRunLength(std::to_string(run.length));
}

}  // namespace hintloom
