#include "studio/drawing.h"

#include <algorithm>
#include <cstdlib>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "formats/common/colours.h"
#include "model/picture_hints.h"

namespace hintloom {

namespace {

constexpr char kCodeLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string FreeCode(const Puzzle& puzzle) {
    std::string taken;
    for (const Colour& colour : puzzle.colours) {
        if (colour.code.size() == 1) taken += colour.code;
    }
    return std::string(1, FreeCharacter(taken, kCodeLetters));
}

}  // namespace

std::string HintProblem(const std::vector<OverlongRun>& overlong) {
    return overlong.empty() ? std::string() : HintProblem(overlong.front(), overlong.size() - 1);
}

std::string HintProblem(const OverlongRun& first, size_t others) {
    std::string problem = OverlongText(first);
    if (others > 0) {
        problem +=
            " (and " + std::to_string(others) + " other line" + (others > 1 ? "s" : "") + ")";
    }
    return problem;
}

Drawing NewDrawing(int width, int height, int colours) {
    Drawing drawing;
    drawing.puzzle.width = static_cast<int16_t>(width);
    drawing.puzzle.height = static_cast<int16_t>(height);
    for (int c = 0; c < colours; ++c) AddColour(drawing, StandInRgb(static_cast<size_t>(c)));
    drawing.picture.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    RebuildHints(drawing);
    return drawing;
}

void RebuildHints(Drawing& drawing) {
    Puzzle& puzzle = drawing.puzzle;
    PictureHints hints =
        HintsOfPicture(drawing.picture, drawing.width(), drawing.height(), &puzzle);
    drawing.hintProblem = HintProblem(hints.overlong);
    drawing.hintsLead = false;
    puzzle.columns = std::move(hints.columns);
    puzzle.rows = std::move(hints.rows);
}

void Grow(Drawing& drawing, Side where, int count) {
    const bool rows = where == Side::Top || where == Side::Bottom;
    const int oldWidth = drawing.width();
    const int oldHeight = drawing.height();
    // A side read from a file may pass the canvas's largest already; it does not grow further.
    auto side = [count](int old) {
        return std::clamp(old + count, 1, std::max(old, kLargestCanvasSide));
    };
    const int newWidth = rows ? oldWidth : side(oldWidth);
    const int newHeight = rows ? side(oldHeight) : oldHeight;
    // Where the old square (0, 0) lands in the new picture.
    const int rowShift = where == Side::Top ? newHeight - oldHeight : 0;
    const int columnShift = where == Side::Left ? newWidth - oldWidth : 0;
    std::vector<uint8_t> picture(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0);
    for (int r = 0; r < newHeight; ++r) {
        for (int c = 0; c < newWidth; ++c) {
            int oldRow = r - rowShift;
            int oldColumn = c - columnShift;
            if (drawing.Contains(oldRow, oldColumn)) {
                picture[static_cast<size_t>(r) * static_cast<size_t>(newWidth) +
                        static_cast<size_t>(c)] = drawing.At(oldRow, oldColumn);
            }
        }
    }
    drawing.picture = std::move(picture);
    drawing.puzzle.width = static_cast<int16_t>(newWidth);
    drawing.puzzle.height = static_cast<int16_t>(newHeight);
    RebuildHints(drawing);
}

void RemoveColour(Drawing& drawing, int number) {
    auto& colours = drawing.puzzle.colours;
    colours.erase(colours.begin() + (number - 1));
    for (uint8_t& square : drawing.picture) {
        if (square == number) {
            square = 0;
        } else if (square > number) {
            --square;
        }
    }
    RebuildHints(drawing);
}

void AddColour(Drawing& drawing, const std::array<int16_t, 3>& rgb) {
    if (drawing.puzzle.colours.size() >= static_cast<size_t>(kMaxColours)) {
        throw Failure("the palette", "holds at most 9 colours, as a puzzle file does");
    }
    drawing.puzzle.colours.push_back({.code = FreeCode(drawing.puzzle), .rgb = rgb});
}

std::vector<size_t> FloodFrom(const Drawing& drawing, int row, int column) {
    const uint8_t value = drawing.At(row, column);
    std::vector<bool> seen(drawing.picture.size(), false);
    std::vector<std::pair<int, int>> pending{{row, column}};
    std::vector<size_t> reached;
    seen[drawing.IndexOf(row, column)] = true;
    while (!pending.empty()) {
        auto [r, c] = pending.back();
        pending.pop_back();
        reached.push_back(drawing.IndexOf(r, c));
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            int nr = r + dr;
            int nc = c + dc;
            if (!drawing.Contains(nr, nc) || seen[drawing.IndexOf(nr, nc)] ||
                drawing.At(nr, nc) != value) {
                continue;
            }
            seen[drawing.IndexOf(nr, nc)] = true;
            pending.emplace_back(nr, nc);
        }
    }
    return reached;
}

// Bresenham's line, which steps one square at a time along the longer axis.
std::vector<size_t> LineBetween(const Drawing& drawing, int fromRow, int fromColumn, int toRow,
                                int toColumn) {
    std::vector<size_t> squares;
    const int dc = std::abs(toColumn - fromColumn);
    const int dr = -std::abs(toRow - fromRow);
    const int stepColumn = fromColumn < toColumn ? 1 : -1;
    const int stepRow = fromRow < toRow ? 1 : -1;
    int error = dc + dr;
    for (int r = fromRow, c = fromColumn;;) {
        if (drawing.Contains(r, c)) squares.push_back(drawing.IndexOf(r, c));
        if (r == toRow && c == toColumn) break;
        int twice = 2 * error;
        if (twice >= dr) {
            error += dr;
            c += stepColumn;
        }
        if (twice <= dc) {
            error += dc;
            r += stepRow;
        }
    }
    return squares;
}

Puzzle PuzzleToWrite(const Drawing& drawing) {
    if (!drawing.hintProblem.empty()) throw Failure(drawing.puzzle.source, drawing.hintProblem);
    Puzzle puzzle = drawing.puzzle;
    WriteEmptyLinesAsZero(puzzle);
    return puzzle;
}

void CodeUncodedColours(Puzzle& puzzle) {
    for (Colour& colour : puzzle.colours) {
        if (colour.code.empty()) colour.code = FreeCode(puzzle);
    }
}

}  // namespace hintloom
