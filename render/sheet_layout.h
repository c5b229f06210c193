#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "render/render.h"

namespace hintloom {

// Where each part of a sheet goes, measured in cells (one square of the grid is 1 x 1), before the
// sheet is scaled to an image or a page.
struct SheetLayout {
    QSizeF size;  // margins included
    QRectF title;
    QRectF columnClues;  // the slots above the grid, one row of slots per run
    QRectF rowClues;     // the slots left of it
    QRectF grid;
    QRectF caption;
    int columnClueDepth = 1;  // slots stacked above each column: its runs, or one for its 0
    int rowClueDepth = 1;     // slots left of each row
    double titleSize = 0;     // font heights, in cells
    double captionSize = 0;
    int captionLines = 1;
};

// How a caption wider than the grid is set: on one line, which widens an image, or on a page,
// whose width binds the squares' size, wrapped within the grid's width.
enum class CaptionFit { OneLine, Wrapped };

SheetLayout LayOut(const Sheet& sheet, CaptionFit fit = CaptionFit::OneLine);

// The title and number as one line ("No. 2 · Summer Strawberry"); empty when the sheet has none.
QString TitleText(const Sheet& sheet);
// The caption under the grid, as one line too.
QString CaptionText(const Sheet& sheet);

// The sheet's sans-serif face at `pixels` (fractional) on a device of `dpi`.
QFont SheetFont(double pixels, double dpi, QFont::Weight weight = QFont::Normal);

}  // namespace hintloom
