#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "studio/drawing.h"

namespace hintloom {

class StudioDocument;

// What an edit changed in one list (the squares, the rows' hints or the columns'): the places, in
// order, each with its value before and after.
template <typename Value>
struct Delta {
    std::vector<uint32_t> places;
    std::vector<Value> before;
    std::vector<Value> after;

    bool empty() const { return places.empty(); }
    // Takes in a later delta: its places join, the earliest value before and the latest after.
    void Merge(const Delta& later);
    void ApplyBefore(std::vector<Value>& values) const;
    void ApplyAfter(std::vector<Value>& values) const;
};

// The merge ids of the edits that merge into the one before while they go on.
enum EditMerge { kNoMerge = -1, kStrokeMerge = 1, kTitleMerge, kNumberMerge, kNotesMerge };

// Every command is done already when it is pushed, and says what it holds, so that the document can
// tell what its history costs and rebuild it without its oldest steps.
class DocumentCommand : public QUndoCommand {
  public:
    DocumentCommand(StudioDocument& document, const QString& text);
    virtual size_t Bytes() const = 0;
    // A command like this one that takes over what it holds, leaving it empty.
    virtual std::unique_ptr<DocumentCommand> Take() = 0;
    void redo() final;
    void undo() final;

  protected:
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    StudioDocument& document_;

  private:
    bool done_ = true;
};

// Squares painted, filled, moved or mended: the squares that changed and the hint lines theirs
// changed, so that undo and redo touch nothing else. The commands of one stroke merge.
class PaintCommand : public DocumentCommand {
  public:
    struct Change {
        Delta<uint8_t> squares;
        Delta<HintLine> rows;
        Delta<HintLine> columns;
        std::string problemBefore;
        std::string problemAfter;
        bool hintsLedBefore = false;  // after it the picture's hints lead
    };

    PaintCommand(StudioDocument& document, const QString& text, Change change, uint64_t stroke);
    int id() const override { return stroke_ == 0 ? kNoMerge : kStrokeMerge; }
    bool mergeWith(const QUndoCommand* other) override;
    size_t Bytes() const override;
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    void Redo() override;
    void Undo() override;
    Change change_;
    uint64_t stroke_;  // 0 for an edit that is not part of a stroke
};

// A change of the puzzle around the picture: its texts, its colours or its hints.
class PuzzleCommand : public DocumentCommand {
  public:
    PuzzleCommand(StudioDocument& document, const QString& text, Puzzle before, Puzzle after,
                  int merge);
    int id() const override { return merge_; }
    bool mergeWith(const QUndoCommand* other) override;
    size_t Bytes() const override;
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    void Redo() override;
    void Undo() override;
    Puzzle before_;
    Puzzle after_;
    int merge_;
};

// A change of the grid's size or of the colours' numbers, which moves or renumbers (nearly) every
// square: the whole drawing before and after it.
class StructureCommand : public DocumentCommand {
  public:
    StructureCommand(StudioDocument& document, const QString& text, Drawing before, Drawing after);
    size_t Bytes() const override;
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    void Redo() override;
    void Undo() override;
    Drawing before_;
    Drawing after_;
};

// What a puzzle's hints and texts hold, roughly, in bytes.
size_t BytesOf(const Puzzle& puzzle);

}  // namespace hintloom
