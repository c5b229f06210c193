#include "studio/edit_commands.h"

#include "studio/studio_document.h"

namespace hintloom {

template <typename Value>
void Delta<Value>::Merge(const Delta& later) {
    Delta merged;
    size_t k = 0;
    size_t m = 0;
    while (k < places.size() || m < later.places.size()) {
        const bool mine =
            m == later.places.size() || (k < places.size() && places[k] <= later.places[m]);
        const bool theirs =
            k == places.size() || (m < later.places.size() && later.places[m] <= places[k]);
        merged.places.push_back(mine ? places[k] : later.places[m]);
        merged.before.push_back(mine ? before[k] : later.before[m]);
        merged.after.push_back(theirs ? later.after[m] : after[k]);
        k += mine ? 1 : 0;
        m += theirs ? 1 : 0;
    }
    *this = std::move(merged);
}

template <typename Value>
void Delta<Value>::ApplyBefore(std::vector<Value>& values) const {
    for (size_t k = 0; k < places.size(); ++k) values[places[k]] = before[k];
}

template <typename Value>
void Delta<Value>::ApplyAfter(std::vector<Value>& values) const {
    for (size_t k = 0; k < places.size(); ++k) values[places[k]] = after[k];
}

template struct Delta<uint8_t>;
template struct Delta<HintLine>;

namespace {

size_t BytesOf(const HintLine& line) { return sizeof line + line.runs.capacity() * sizeof(Run); }

template <typename Value>
size_t BytesOf(const Delta<Value>& delta) {
    size_t bytes = delta.places.capacity() * sizeof(uint32_t);
    if constexpr (std::is_same_v<Value, HintLine>) {
        for (const HintLine& line : delta.before) bytes += BytesOf(line);
        for (const HintLine& line : delta.after) bytes += BytesOf(line);
    } else {
        bytes += (delta.before.capacity() + delta.after.capacity()) * sizeof(Value);
    }
    return bytes;
}

}  // namespace

size_t BytesOf(const Puzzle& puzzle) {
    size_t bytes = sizeof puzzle + puzzle.title.size() + puzzle.number.size();
    for (const std::string& note : puzzle.notes) bytes += sizeof note + note.size();
    for (const HintLine& line : puzzle.rows) bytes += BytesOf(line);
    for (const HintLine& line : puzzle.columns) bytes += BytesOf(line);
    return bytes;
}

DocumentCommand::DocumentCommand(StudioDocument& document, const QString& text)
    : QUndoCommand(text), document_(document) {}

void DocumentCommand::redo() {
    // Pushed done: the stack's first call of redo is the edit already made.
    if (done_) {
        done_ = false;
        return;
    }
    if (!document_.rebuilding_) Redo();
}

void DocumentCommand::undo() {
    if (!document_.rebuilding_) Undo();
}

PaintCommand::PaintCommand(StudioDocument& document, const QString& text, Change change,
                           uint64_t stroke)
    : DocumentCommand(document, text), change_(std::move(change)), stroke_(stroke) {}

void PaintCommand::Redo() {
    Drawing& drawing = document_.drawing_;
    change_.squares.ApplyAfter(drawing.picture);
    change_.rows.ApplyAfter(drawing.puzzle.rows);
    change_.columns.ApplyAfter(drawing.puzzle.columns);
    drawing.hintProblem = change_.problemAfter;
    drawing.hintsLead = false;
    document_.Changed(false);
}

void PaintCommand::Undo() {
    Drawing& drawing = document_.drawing_;
    change_.squares.ApplyBefore(drawing.picture);
    change_.rows.ApplyBefore(drawing.puzzle.rows);
    change_.columns.ApplyBefore(drawing.puzzle.columns);
    drawing.hintProblem = change_.problemBefore;
    drawing.hintsLead = change_.hintsLedBefore;
    document_.Changed(false);
}

bool PaintCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const PaintCommand*>(other);
    if (!later || document_.rebuilding_ || stroke_ == 0 || later->stroke_ != stroke_) return false;
    change_.squares.Merge(later->change_.squares);
    change_.rows.Merge(later->change_.rows);
    change_.columns.Merge(later->change_.columns);
    change_.problemAfter = later->change_.problemAfter;
    return true;
}

std::unique_ptr<DocumentCommand> PaintCommand::Take() {
    return std::make_unique<PaintCommand>(document_, text(), std::move(change_), stroke_);
}

size_t PaintCommand::Bytes() const {
    return sizeof *this + BytesOf(change_.squares) + BytesOf(change_.rows) +
           BytesOf(change_.columns);
}

PuzzleCommand::PuzzleCommand(StudioDocument& document, const QString& text, Puzzle before,
                             Puzzle after, int merge)
    : DocumentCommand(document, text),
      before_(std::move(before)),
      after_(std::move(after)),
      merge_(merge) {}

void PuzzleCommand::Redo() {
    document_.drawing_.puzzle = after_;
    document_.Changed(false);
}

void PuzzleCommand::Undo() {
    document_.drawing_.puzzle = before_;
    document_.Changed(false);
}

bool PuzzleCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const PuzzleCommand*>(other);
    if (!later || document_.rebuilding_ || merge_ == kNoMerge || later->merge_ != merge_) {
        return false;
    }
    after_ = later->after_;
    return true;
}

std::unique_ptr<DocumentCommand> PuzzleCommand::Take() {
    return std::make_unique<PuzzleCommand>(document_, text(), std::move(before_), std::move(after_),
                                           merge_);
}

size_t PuzzleCommand::Bytes() const { return sizeof *this + BytesOf(before_) + BytesOf(after_); }

StructureCommand::StructureCommand(StudioDocument& document, const QString& text, Drawing before,
                                   Drawing after)
    : DocumentCommand(document, text), before_(std::move(before)), after_(std::move(after)) {}

void StructureCommand::Redo() {
    bool resized = document_.drawing_.width() != after_.width() ||
                   document_.drawing_.height() != after_.height();
    document_.drawing_ = after_;
    document_.Changed(resized);
}

void StructureCommand::Undo() {
    bool resized = document_.drawing_.width() != before_.width() ||
                   document_.drawing_.height() != before_.height();
    document_.drawing_ = before_;
    document_.Changed(resized);
}

std::unique_ptr<DocumentCommand> StructureCommand::Take() {
    return std::make_unique<StructureCommand>(document_, text(), std::move(before_),
                                              std::move(after_));
}

size_t StructureCommand::Bytes() const {
    return sizeof *this + BytesOf(before_.puzzle) + BytesOf(after_.puzzle) +
           before_.picture.capacity() + after_.picture.capacity();
}

}  // namespace hintloom
