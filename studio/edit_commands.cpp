/*
 * Undo commands for the document: PaintCommand keeps only the squares and hint lines that changed,
 * StateCommand whole states before and after. Both write straight into the document's drawing and
 * then call its Changed. QUndoStack calls redo on push, which is ignored once because the edit is
 * already made. While the document sets rebuilding_, undo, redo and merging do nothing, so its
 * stack can be refilled without touching the drawing.
 */
#include "studio/edit_commands.h"

#include "studio/studio_document.h"

namespace hintloom {

// Walks both lists of places in step, so each must be in ascending order; the result is too.
// Places 2, 5 merged with 5, 7 give 2, 5, 7, where 5 takes `before` from this delta and `after`
// from the later one.
template <typename Value>
void Delta<Value>::Merge(const Delta& later) {
    Delta merged;
    size_t k = 0;
    size_t m = 0;
    while (k < places.size() || m < later.places.size()) {
        // `mine` and `theirs` are both true when the two deltas share a place, and then both
        // indices advance. At least one is true on every pass, so the loop ends.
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
void Delta<Value>::Apply(std::vector<Value>& values, bool afterwards) const {
    const std::vector<Value>& shown = afterwards ? after : before;
    for (size_t k = 0; k < places.size(); ++k) values[places[k]] = shown[k];
}

// The templates are defined in this source file, so each value type used elsewhere needs its
// instantiation here.
template struct Delta<uint8_t>;
template struct Delta<HintLine>;

namespace {

// Capacity is counted rather than size, as that is the memory held.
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
    // Stepping through the stack during a rebuild moves only the stack's own position; the drawing
    // already shows the right state.
    if (!document_.rebuilding_) Redo();
}

void DocumentCommand::undo() {
    if (!document_.rebuilding_) Undo();
}

PaintCommand::PaintCommand(StudioDocument& document, const QString& text, Change change,
                           uint64_t stroke)
    : DocumentCommand(document, text), change_(std::move(change)), stroke_(stroke) {}

void PaintCommand::Show(bool after) {
    Drawing& drawing = document_.drawing_;
    change_.squares.Apply(drawing.picture, after);
    change_.rows.Apply(drawing.puzzle.rows, after);
    change_.columns.Apply(drawing.puzzle.columns, after);
    drawing.hintProblem = after ? change_.problemAfter : change_.problemBefore;
    // Painting makes the picture's hints lead, so only undoing can bring back hints that led
    // before.
    drawing.hintsLead = !after && change_.hintsLedBefore;
    document_.Changed(change_, after);
}

bool PaintCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const PaintCommand*>(other);
    // All strokes share one merge id, so the stroke number tells one from the next; 0 never
    // merges.
    if (!later || document_.rebuilding_ || stroke_ == 0 || later->stroke_ != stroke_) return false;
    change_.squares.Merge(later->change_.squares);
    change_.rows.Merge(later->change_.rows);
    change_.columns.Merge(later->change_.columns);
    // problemBefore and hintsLedBefore stay those of the first command, as undoing the merged one
    // returns to the state before the stroke.
    change_.problemAfter = later->change_.problemAfter;
    Remeasure();
    return true;
}

// The new command starts with done_ set, so pushing it does not apply the change a second time.
std::unique_ptr<DocumentCommand> PaintCommand::Take() {
    return std::make_unique<PaintCommand>(document_, text(), std::move(change_), stroke_);
}

size_t PaintCommand::Measure() const {
    return sizeof *this + BytesOf(change_.squares) + BytesOf(change_.rows) +
           BytesOf(change_.columns);
}

template <typename State>
StateCommand<State>::StateCommand(StudioDocument& document, const QString& text, State before,
                                  State after, int merge)
    : DocumentCommand(document, text),
      before_(std::move(before)),
      after_(std::move(after)),
      merge_(merge) {}

template <typename State>
void StateCommand<State>::Show(const State& state) {
    Drawing& drawing = document_.drawing_;
    if constexpr (std::is_same_v<State, Puzzle>) {
        drawing.puzzle = state;
        document_.Changed(false);
    } else {
        // Compared before the assignment, which overwrites the old size.
        bool resized = drawing.width() != state.width() || drawing.height() != state.height();
        drawing = state;
        document_.Changed(resized);
    }
}

template <typename State>
bool StateCommand<State>::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const StateCommand*>(other);
    if (!later || document_.rebuilding_ || merge_ == kNoMerge || later->merge_ != merge_) {
        return false;
    }
    // before_ is kept, so one undo takes back the whole run of merged edits.
    after_ = later->after_;
    Remeasure();
    return true;
}

template <typename State>
size_t StateCommand<State>::Measure() const {
    if constexpr (std::is_same_v<State, Puzzle>) {
        return sizeof *this + BytesOf(before_) + BytesOf(after_);
    } else {
        return sizeof *this + BytesOf(before_.puzzle) + BytesOf(after_.puzzle) +
               before_.picture.capacity() + after_.picture.capacity();
    }
}

// Both states are moved out, so this command must not be undone, redone or measured afterwards.
template <typename State>
std::unique_ptr<DocumentCommand> StateCommand<State>::Take() {
    return std::make_unique<StateCommand>(document_, text(), std::move(before_), std::move(after_),
                                          merge_);
}

template class StateCommand<Puzzle>;
template class StateCommand<Drawing>;

}  // namespace hintloom
