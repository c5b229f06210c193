/*
 * Scrolls by the signalled offset when the grid grows outward, and hands the grid the viewport's
 * size at each resize, after QScrollArea has handled the event itself.
 */
#include "studio/sheet_area.h"

#include <QScrollBar>

namespace hintloom {

SheetArea::SheetArea(GridView* grid, QWidget* parent) : QScrollArea(parent), grid_(grid) {
    setWidget(grid);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    connect(grid, &GridView::grewOutward, this, [this](QPoint by) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + by.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + by.y());
    });
}

void SheetArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    grid_->SetView(viewport()->size());
}

}  // namespace hintloom
