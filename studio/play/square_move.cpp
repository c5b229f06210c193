#include "studio/play/square_move.h"

#include <utility>

namespace hintloom::studio {

SquareMove::SquareMove(std::vector<uint8_t>& squares, std::vector<SquareChange> changes,
                       const QString& text)
    : QUndoCommand(text), squares_(squares), changes_(std::move(changes)) {}

void SquareMove::undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        squares_[change->square] = change->before;
    }
}

void SquareMove::redo() {
    for (const SquareChange& change : changes_) squares_[change.square] = change.after;
}

}  // namespace hintloom::studio
