/*
 * Turns typed clue lines into one undoable step on the drawing. TypeHints works out which squares
 * the new lines decide, records what differs on both sides, changes the drawing itself and only
 * then pushes the command. Undo and redo go through Show, which puts one side or the other of the
 * recorded change back in the drawing. Steps typed on under the same merge number fold together,
 * keeping the earliest state before and the latest after.
 */
#include "studio/hints_command.h"

#include "studio/studio_document.h"
#include "studio/typed_hints.h"

namespace hintloom {

namespace {

// Line logic on hints being typed must not hold the window up for long; what it has not decided
// by then is shown open.
constexpr std::chrono::milliseconds kTypedLineLogicTime{500};

size_t BytesOf(const std::vector<HintLine>& lines) {
    size_t bytes = lines.capacity() * sizeof(HintLine);
    for (const HintLine& line : lines) bytes += line.runs.capacity() * sizeof(Run);
    return bytes;
}

}  // namespace

void StudioDocument::TypeHints(const QString& text, std::vector<HintLine> columns,
                               std::vector<HintLine> rows, int merge) {
    Puzzle typed = drawing_.puzzle;
    typed.columns = std::move(columns);
    typed.rows = std::move(rows);
    // Lines typed as they stand change nothing, and leave the picture leading if it does.
    if (SameRuns(typed.columns, drawing_.puzzle.columns) &&
        SameRuns(typed.rows, drawing_.puzzle.rows)) {
        return;
    }
    HintsCommand::Change change;
    // Read before the lines below set both, or undo would bring back the new values.
    change.hintsLedBefore = drawing_.hintsLead;
    change.problemBefore = drawing_.hintProblem;
    const std::vector<uint8_t> decided = DecidedSquares(typed, kTypedLineLogicTime);
    for (size_t k = 0; k < decided.size(); ++k) {
        // Only squares that differ are stored: with a picture of 0 1 1 and decided squares 0 1 0,
        // place 2 alone is kept, with 1 before and 0 after.
        if (decided[k] == drawing_.picture[k]) continue;
        change.squares.places.push_back(static_cast<uint32_t>(k));
        change.squares.before.push_back(drawing_.picture[k]);
        change.squares.after.push_back(decided[k]);
    }
    // The drawing takes copies here, as the typed lines themselves are moved into the change two
    // lines on; in the other order it would receive emptied lists.
    change.columnsBefore = std::exchange(drawing_.puzzle.columns, typed.columns);
    change.rowsBefore = std::exchange(drawing_.puzzle.rows, typed.rows);
    change.columnsAfter = std::move(typed.columns);
    change.rowsAfter = std::move(typed.rows);
    change.squares.Apply(drawing_.picture, true);
    drawing_.hintsLead = true;
    drawing_.hintProblem.clear();
    Push(new HintsCommand(*this, text, std::move(change), merge));
    Changed(false);
}

HintsCommand::HintsCommand(StudioDocument& document, const QString& text, Change change, int merge)
    : DocumentCommand(document, text), change_(std::move(change)), merge_(merge) {}

void HintsCommand::Show(bool after) {
    Drawing& drawing = document_.drawing_;
    drawing.puzzle.columns = after ? change_.columnsAfter : change_.columnsBefore;
    drawing.puzzle.rows = after ? change_.rowsAfter : change_.rowsBefore;
    change_.squares.Apply(drawing.picture, after);
    drawing.hintsLead = after || change_.hintsLedBefore;
    drawing.hintProblem = after ? std::string() : change_.problemBefore;
    document_.Changed(false);
}

bool HintsCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const HintsCommand*>(other);
    if (!later || document_.rebuilding_ || merge_ == kNoMerge || later->merge_ != merge_) {
        return false;
    }
    // The before side stays as it is, so one undo takes back the whole run of typing.
    change_.columnsAfter = later->change_.columnsAfter;
    change_.rowsAfter = later->change_.rowsAfter;
    change_.squares.Merge(later->change_.squares);
    Remeasure();
    return true;
}

std::unique_ptr<DocumentCommand> HintsCommand::Take() {
    // The change is moved out, so this command must not be shown again afterwards.
    return std::make_unique<HintsCommand>(document_, text(), std::move(change_), merge_);
}

size_t HintsCommand::Measure() const {
    return sizeof *this + BytesOf(change_.columnsBefore) + BytesOf(change_.rowsBefore) +
           BytesOf(change_.columnsAfter) + BytesOf(change_.rowsAfter) +
           change_.squares.places.capacity() * sizeof(uint32_t) +
           change_.squares.before.capacity() + change_.squares.after.capacity();
}

}  // namespace hintloom
