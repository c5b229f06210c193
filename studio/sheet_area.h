#pragma once

#include <QScrollArea>

#include "studio/grid_view.h"

namespace hintloom {

// The grid's scroll area: it follows the sheet as it grows up and left, so that the grid stays
// where it is on screen, and centres the sheet anew only when it is itself resized.
class SheetArea : public QScrollArea {
    Q_OBJECT

  public:
    explicit SheetArea(GridView* grid, QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    GridView* grid_;
};

}  // namespace hintloom
