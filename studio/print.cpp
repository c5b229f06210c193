/*
 * Paints a drawing's clue sheet, its solution or both onto a printer, one painter serving the
 * whole job.
 */
#include "studio/print.h"

#include <QPainter>
#include <QPrinter>

#include "base/failure.h"
#include "render/sheet_painter.h"
#include "studio/studio_files.h"

namespace hintloom {

void PrintDrawing(QPrinter& printer, const Drawing& drawing, PrintContent content) {
    // Made before the painter begins, so a failure here leaves no print job started.
    const Puzzle puzzle = PuzzleToWrite(drawing);
    QPainter painter;
    if (!painter.begin(&printer)) throw Failure(puzzle.source, "cannot start printing");
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (content != PrintContent::Solution) PaintOnPage(painter, SheetOf(puzzle, drawing, false));
    // A break only between two sheets; a single one needs none.
    if (content == PrintContent::Both) printer.newPage();
    if (content != PrintContent::Sheet) PaintOnPage(painter, SheetOf(puzzle, drawing, true));
    painter.end();
}

}  // namespace hintloom
