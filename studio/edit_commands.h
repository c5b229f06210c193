#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <memory>
#include <optional>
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
    // Sets each place to its value after the edit, or before it.
    void Apply(std::vector<Value>& values, bool afterwards) const;
};

// The merge ids of the edits that merge into the one before while they go on.
enum EditMerge { kNoMerge = -1, kStrokeMerge = 1, kTitleMerge, kNumberMerge, kNotesMerge };

// Every command is done already when it is pushed, and says what it holds, so that the document can
// tell what its history costs and rebuild it without its oldest steps.
class DocumentCommand : public QUndoCommand {
  public:
    DocumentCommand(StudioDocument& document, const QString& text);
    // What it holds, in bytes, measured once and again only after it merged: the document adds
    // these up after every step.
    size_t Bytes() const {
        if (!bytes_) bytes_ = Measure();
        return *bytes_;
    }
    // A command like this one that takes over what it holds, leaving it empty.
    virtual std::unique_ptr<DocumentCommand> Take() = 0;
    void redo() final;
    void undo() final;

  protected:
    virtual size_t Measure() const = 0;
    // After a merge, which changes what it holds.
    void Remeasure() { bytes_.reset(); }
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    StudioDocument& document_;

  private:
    bool done_ = true;
    mutable std::optional<size_t> bytes_;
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
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    size_t Measure() const override;
    void Redo() override { Show(true); }
    void Undo() override { Show(false); }
    void Show(bool after);
    Change change_;
    uint64_t stroke_;  // 0 for an edit that is not part of a stroke
};

// A change kept as the whole state before and after it: of the puzzle around the picture (its
// texts, its colours, its hints), or of the drawing when the grid's size or the colours' numbers
// change, which moves or renumbers (nearly) every square. Those of the same merge id (EditMerge)
// merge, as typing in one field does.
template <typename State>
class StateCommand : public DocumentCommand {
  public:
    StateCommand(StudioDocument& document, const QString& text, State before, State after,
                 int merge = kNoMerge);
    int id() const override { return merge_; }
    bool mergeWith(const QUndoCommand* other) override;
    std::unique_ptr<DocumentCommand> Take() override;

  private:
    size_t Measure() const override;
    void Redo() override { Show(after_); }
    void Undo() override { Show(before_); }
    void Show(const State& state);
    State before_;
    State after_;
    int merge_;
};

using PuzzleCommand = StateCommand<Puzzle>;
using StructureCommand = StateCommand<Drawing>;

// What a puzzle's hints and texts hold, roughly, in bytes.
size_t BytesOf(const Puzzle& puzzle);

}  // namespace hintloom
