#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <vector>

namespace hintloom::studio {

struct SquareChange {
    size_t square = 0;
    uint8_t before = 0;
    uint8_t after = 0;
};

// One move of the player, a click or a whole drag: the squares it changed, to undo and redo.
class SquareMove : public QUndoCommand {
  public:
    // `squares` outlives the move; it already shows the changes, which redo() sets again.
    SquareMove(std::vector<uint8_t>& squares, std::vector<SquareChange> changes,
               const QString& text);

    void undo() override;
    void redo() override;

  private:
    std::vector<uint8_t>& squares_;
    std::vector<SquareChange> changes_;
};

}  // namespace hintloom::studio
