/*
 * Works out the squares of shapes and changes a drawing's picture by blocks or as a whole. The
 * shape functions only return indices, leaving the painting to the caller. CopyBlock, Flipped,
 * Rotated and PasteBlock pass squares along in a SquareBlock, stored row by row. FillArea and
 * PasteBlock touch the picture alone, while ShiftPicture and ResizeGrid also rebuild the hints
 * before they return.
 */
#include "studio/picture_edits.h"

#include <algorithm>

#include "base/failure.h"

namespace hintloom {

namespace {

void AddIfInside(const Drawing& drawing, int row, int column, std::vector<size_t>& squares) {
    if (drawing.Contains(row, column)) squares.push_back(drawing.IndexOf(row, column));
}

}  // namespace

std::vector<size_t> RectangleSquares(const Drawing& drawing, GridSquare from, GridSquare to,
                                     bool filled) {
    const GridRect area = Spanning(from, to);
    std::vector<size_t> squares;
    for (int r = area.row; r < area.row + area.height; ++r) {
        for (int c = area.column; c < area.column + area.width; ++c) {
            // An area 4 wide and 3 high has 12 squares, 10 of them edge; one that is only one or
            // two squares thick is all edge.
            bool edge = r == area.row || c == area.column || r == area.row + area.height - 1 ||
                        c == area.column + area.width - 1;
            // The edge is that of the whole rectangle, so one that runs off the drawing gets no
            // line along the drawing's border.
            if (filled || edge) AddIfInside(drawing, r, c, squares);
        }
    }
    return squares;
}

// The squares whose centres lie within the ellipse a quarter square beyond the centres of the
// rectangle's outer squares, which rounds its corners as one draws them by hand, and of those the
// ones with a side on a square outside: an outline without gaps at any size.
std::vector<size_t> EllipseSquares(const Drawing& drawing, GridSquare from, GridSquare to) {
    const GridRect area = Spanning(from, to);
    // Three squares give a radius of 1.25: a corner, one square off both ways, comes to 0.64 +
    // 0.64 = 1.28 and is left out, while the middle of a side comes to 0.64 and stays. The quarter
    // also keeps the radius of a single row or column above 0, since inside divides by it.
    const double radiusRows = (area.height - 1) / 2.0 + 0.25;
    const double radiusColumns = (area.width - 1) / 2.0 + 0.25;
    const double centreRow = area.row + area.height / 2.0;
    const double centreColumn = area.column + area.width / 2.0;
    auto inside = [&](int r, int c) {
        double dr = (r + 0.5 - centreRow) / radiusRows;
        double dc = (c + 0.5 - centreColumn) / radiusColumns;
        return dr * dr + dc * dc <= 1.0;
    };
    std::vector<size_t> squares;
    for (int r = area.row; r < area.row + area.height; ++r) {
        for (int c = area.column; c < area.column + area.width; ++c) {
            if (!inside(r, c)) continue;
            // Neighbours are tested against the ellipse, not the drawing, so an ellipse cut off by
            // the border gets no line there. In a 3 x 3 area the centre has all four neighbours
            // inside and is dropped, leaving four squares.
            if (!inside(r - 1, c) || !inside(r + 1, c) || !inside(r, c - 1) || !inside(r, c + 1)) {
                AddIfInside(drawing, r, c, squares);
            }
        }
    }
    return squares;
}

SquareBlock CopyBlock(const Drawing& drawing, const GridRect& area) {
    SquareBlock block{area.height, area.width, {}};
    for (int r = area.row; r < area.row + area.height; ++r) {
        for (int c = area.column; c < area.column + area.width; ++c) {
            block.squares.push_back(drawing.At(r, c));
        }
    }
    return block;
}

void FillArea(Drawing& drawing, const GridRect& area, uint8_t value) {
    for (int r = area.row; r < area.row + area.height; ++r) {
        for (int c = area.column; c < area.column + area.width; ++c) {
            if (drawing.Contains(r, c)) drawing.picture[drawing.IndexOf(r, c)] = value;
        }
    }
}

GridRect PasteBlock(Drawing& drawing, const SquareBlock& block, int row, int column) {
    for (int r = 0; r < block.height; ++r) {
        for (int c = 0; c < block.width; ++c) {
            if (!drawing.Contains(row + r, column + c)) continue;
            drawing.picture[drawing.IndexOf(row + r, column + c)] =
                block.squares[static_cast<size_t>(r * block.width + c)];
        }
    }
    // A block 3 wide pasted at column -1 covers columns 0 and 1, so the result has left 0 and
    // width 2. A block wholly outside would give a negative side, which becomes 0.
    const int top = std::max(row, 0);
    const int left = std::max(column, 0);
    return {top, left, std::max(0, std::min(row + block.height, drawing.height()) - top),
            std::max(0, std::min(column + block.width, drawing.width()) - left)};
}

SquareBlock Flipped(const SquareBlock& block, bool horizontal) {
    SquareBlock flipped = block;
    for (int r = 0; r < block.height; ++r) {
        for (int c = 0; c < block.width; ++c) {
            // In a block 4 wide, a horizontal flip fills column 0 from column 3 and leaves the
            // rows in order.
            int fromRow = horizontal ? r : block.height - 1 - r;
            int fromColumn = horizontal ? block.width - 1 - c : c;
            flipped.squares[static_cast<size_t>(r * block.width + c)] =
                block.squares[static_cast<size_t>(fromRow * block.width + fromColumn)];
        }
    }
    return flipped;
}

SquareBlock Rotated(const SquareBlock& block) {
    SquareBlock turned{block.width, block.height, std::vector<uint8_t>(block.squares.size())};
    for (int r = 0; r < turned.height; ++r) {
        for (int c = 0; c < turned.width; ++c) {
            // The bottom row becomes the left column. In a block 2 high and 3 wide, the top-left
            // square lands at row 0, column 1 of a block 3 high and 2 wide.
            turned.squares[static_cast<size_t>(r * turned.width + c)] =
                block.squares[static_cast<size_t>((block.height - 1 - c) * block.width + r)];
        }
    }
    return turned;
}

void ShiftPicture(Drawing& drawing, int rows, int columns) {
    const int height = drawing.height();
    const int width = drawing.width();
    // A second buffer is needed, as moving in place would overwrite squares not yet read.
    std::vector<uint8_t> shifted(drawing.picture.size());
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // In C++ the remainder of a negative number is not positive, so the height is added
            // and the remainder taken again: row 0 moved by -1 in 5 rows gives -1, then 4.
            int toRow = ((r + rows) % height + height) % height;
            int toColumn = ((c + columns) % width + width) % width;
            shifted[drawing.IndexOf(toRow, toColumn)] = drawing.At(r, c);
        }
    }
    drawing.picture = std::move(shifted);
    RebuildHints(drawing);
}

void ResizeGrid(Drawing& drawing, int width, int height, Anchor anchor) {
    if (width < 1 || height < 1 || width > kLargestCanvasSide || height > kLargestCanvasSide) {
        throw Failure("the grid", "a side holds 1 to " + std::to_string(kLargestCanvasSide) +
                                      " squares, not " + std::to_string(width) + " x " +
                                      std::to_string(height));
    }
    // Copied before the sides and the picture change, as the old squares cannot be read by row and
    // column afterwards.
    const SquareBlock old = CopyBlock(drawing, {0, 0, drawing.height(), drawing.width()});
    // Where the old top-left square lands: the anchor's share of what the grid grew by.
    const int top = (height - old.height) * anchor.vertical / 2;
    // From 10 to 15 columns, the middle anchor gives 5 * 1 / 2 = 2 new columns on the left and 3
    // on the right. From 10 to 7 it gives -1, so PasteBlock drops one column on the left and two
    // on the right.
    const int left = (width - old.width) * anchor.horizontal / 2;
    drawing.puzzle.width = static_cast<int16_t>(width);
    drawing.puzzle.height = static_cast<int16_t>(height);
    drawing.picture.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    PasteBlock(drawing, old, top, left);
    RebuildHints(drawing);
}

}  // namespace hintloom
