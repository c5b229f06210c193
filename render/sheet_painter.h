#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

#include "render/render.h"
#include "render/sheet_layout.h"

namespace hintloom {

// Where a sheet lands on its device: `scale` device units a cell, its top left corner at `origin`.
// On a device measured in pixels, lines and boxes snap to whole pixels so that they stay crisp.
struct Placement {
    double scale = 1;
    QPointF origin;
    bool inPixels = true;
};

// The colour the game shows for a puzzle colour: its parts packed as 0xRRGGBB, spilling over as a
// puzzle file packs them.
QColor ShownColour(const Colour& colour);

// Draws the sheet: the one routine behind every format.
void PaintSheet(QPainter& painter, const Sheet& sheet, const SheetLayout& layout,
                const Placement& placement);

// Draws the sheet on the page the painter is on, a printer's or a PDF's, as a PDF of it prints:
// as large as the page allows up to a cell of 10 mm, centred across the top.
void PaintOnPage(QPainter& painter, const Sheet& sheet);

}  // namespace hintloom
