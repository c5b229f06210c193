#pragma once

#include <string>
#include <vector>

#include "studio/edit_commands.h"

namespace hintloom {

// Hints typed in: the hint lines before and after, the squares whose decided value changed with
// them, and what led before. Typing on merges into one step.
class HintsCommand : public DocumentCommand {
  public:
    struct Change {
        std::vector<HintLine> columnsBefore;
        std::vector<HintLine> rowsBefore;
        std::vector<HintLine> columnsAfter;
        std::vector<HintLine> rowsAfter;
        Delta<uint8_t> squares;
        std::string problemBefore;
        bool hintsLedBefore = false;
    };

    HintsCommand(StudioDocument& document, const QString& text, Change change, int merge);
    int id() const override { return merge_; }
    bool mergeWith(const QUndoCommand* other) override;
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    size_t Measure() const override;
    void Redo() override { Show(true); }
    void Undo() override { Show(false); }
    void Show(bool after);
    Change change_;
    int merge_;
};

}  // namespace hintloom
