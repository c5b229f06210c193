#pragma once

#include <cstdint>
#include <vector>

#include "studio/drawing.h"
#include "studio/grid_marks.h"

namespace hintloom {

// The shapes the drawing tools draw, from the square pressed to the square released, as squares
// of the drawing (those outside it left out).
std::vector<size_t> RectangleSquares(const Drawing& drawing, GridSquare from, GridSquare to,
                                     bool filled);
// The outline of the ellipse that fills the rectangle the two squares span.
std::vector<size_t> EllipseSquares(const Drawing& drawing, GridSquare from, GridSquare to);

// Squares cut out of a picture, row by row, 0 empty.
struct SquareBlock {
    int height = 0;
    int width = 0;
    std::vector<uint8_t> squares;

    bool empty() const { return squares.empty(); }
};

// The squares of `area`, which lies within the drawing.
SquareBlock CopyBlock(const Drawing& drawing, const GridRect& area);
void FillArea(Drawing& drawing, const GridRect& area, uint8_t value);
// Puts the block's squares, empty ones too, with its top-left at (row, column); what falls outside
// the drawing is dropped. The area the block covers, within the drawing.
GridRect PasteBlock(Drawing& drawing, const SquareBlock& block, int row, int column);
// Mirrored left to right (`horizontal`) or top to bottom.
SquareBlock Flipped(const SquareBlock& block, bool horizontal);
// A quarter turn clockwise.
SquareBlock Rotated(const SquareBlock& block);

// Every square moved by (rows, columns), those pushed off one side coming in at the other, so that
// nothing is lost.
void ShiftPicture(Drawing& drawing, int rows, int columns);

// Where the picture stays as the grid is resized: 0 at the top (left), 1 in the middle, 2 at the
// bottom (right).
struct Anchor {
    int vertical = 0;
    int horizontal = 0;
};

// The grid made `width` x `height` (1 to kLargestCanvasSide), the picture kept at the anchor and
// cut where it no longer fits.
void ResizeGrid(Drawing& drawing, int width, int height, Anchor anchor);

}  // namespace hintloom
