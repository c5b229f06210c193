#include "studio/studio_document.h"

#include <algorithm>
#include <map>

#include "formats/common/clues.h"
#include "model/picture_hints.h"
#include "model/picture_runs.h"
#include "studio/studio_files.h"

namespace hintloom {

namespace {

// The lines whose hints differ between `before` and `after`, which hold as many.
Delta<HintLine> LinesChanged(const std::vector<HintLine>& before,
                             const std::vector<HintLine>& after) {
    Delta<HintLine> delta;
    for (size_t k = 0; k < before.size(); ++k) {
        if (before[k] == after[k]) continue;
        delta.places.push_back(static_cast<uint32_t>(k));
        delta.before.push_back(before[k]);
        delta.after.push_back(after[k]);
    }
    return delta;
}

// The lines of one axis through `squares`, in order, once each.
std::vector<uint32_t> LinesThrough(const std::vector<uint32_t>& squares, uint32_t width,
                                   Axis axis) {
    std::vector<uint32_t> lines;
    lines.reserve(squares.size());
    for (uint32_t square : squares) {
        lines.push_back(axis == Axis::Rows ? square / width : square % width);
    }
    std::ranges::sort(lines);
    lines.erase(std::ranges::unique(lines).begin(), lines.end());
    return lines;
}

// One line's hint as the picture now gives it: none where a run is too long for a hint.
PictureLineHint HintOfLine(const Drawing& drawing, Axis axis, uint32_t line,
                           const HintLine* own = nullptr) {
    const auto width = static_cast<size_t>(drawing.width());
    const auto height = static_cast<size_t>(drawing.height());
    return axis == Axis::Rows ? HintOfPictureLine(drawing.picture, line * width, 1, width, own)
                              : HintOfPictureLine(drawing.picture, line, width, height, own);
}

// The hints of `lines` of one axis as the picture now gives them, those that differ.
Delta<HintLine> LineHints(const Drawing& drawing, Axis axis, const std::vector<uint32_t>& lines) {
    const std::vector<HintLine>& hints =
        axis == Axis::Rows ? drawing.puzzle.rows : drawing.puzzle.columns;
    Delta<HintLine> delta;
    for (uint32_t line : lines) {
        PictureLineHint hint = HintOfLine(drawing, axis, line, &hints[line]);
        if (hint.hint == hints[line]) continue;
        delta.places.push_back(line);
        delta.before.push_back(hints[line]);
        delta.after.push_back(std::move(hint.hint));
    }
    return delta;
}

// Lines of a picture with a run too long for a hint, columns first, each axis in order.
using OverlongMap = std::map<std::pair<Axis, uint32_t>, OverlongRun>;

void TakeOverlong(OverlongMap& lines, Axis axis, uint32_t line, const PictureLineHint& hint) {
    if (hint.fits()) {
        lines.erase({axis, line + 1});
    } else {
        lines[{axis, line + 1}] = {axis, static_cast<int>(line + 1), hint.overlong,
                                   hint.overlongAt};
    }
}

// When every line's hint is the picture's, or none for a line with a run too long for one, those
// lines; nothing when a line's hint is not the picture's, as those of a file need not be until
// the first edit sets them all to the picture's.
std::optional<OverlongMap> FollowedOverlong(const Drawing& drawing) {
    const auto width = static_cast<size_t>(drawing.width());
    const auto height = static_cast<size_t>(drawing.height());
    OverlongMap overlong;
    auto follows = [&](Axis axis, uint32_t line, const HintLine& hint) {
        const bool gives = axis == Axis::Rows
                               ? PictureLineGives(drawing.picture, line * width, 1, width, hint)
                               : PictureLineGives(drawing.picture, line, width, height, hint);
        if (gives || !hint.runs.empty()) return gives;
        const PictureLineHint own = HintOfLine(drawing, axis, line);
        TakeOverlong(overlong, axis, line, own);
        return !own.fits();
    };
    for (uint32_t c = 0; c < width; ++c) {
        if (!follows(Axis::Columns, c, drawing.puzzle.columns[c])) return std::nullopt;
    }
    for (uint32_t r = 0; r < height; ++r) {
        if (!follows(Axis::Rows, r, drawing.puzzle.rows[r])) return std::nullopt;
    }
    return overlong;
}

// Where the hints followed the picture, only the lines through squares that changed can change:
// their new hints, found without a look at the other lines, which a stroke over a large picture
// would repeat at every move.
void HintsOfLinesThrough(const Drawing& drawing, PaintCommand::Change& change) {
    const std::vector<uint32_t>& squares = change.squares.places;
    const auto width = static_cast<uint32_t>(drawing.width());
    change.rows = LineHints(drawing, Axis::Rows, LinesThrough(squares, width, Axis::Rows));
    change.columns = LineHints(drawing, Axis::Columns, LinesThrough(squares, width, Axis::Columns));
}

// Every line of the picture with a run too long for a hint.
OverlongMap OverlongLines(const Drawing& drawing) {
    OverlongMap lines;
    for (const OverlongRun& run :
         HintsOfPicture(drawing.picture, drawing.width(), drawing.height()).overlong) {
        lines[{run.axis, static_cast<uint32_t>(run.index)}] = run;
    }
    return lines;
}

}  // namespace

StudioDocument::StudioDocument(VerdictFunction verdict, QObject* parent)
    : QObject(parent),
      drawing_(NewDrawing(15, 15, 1)),
      verdicts_(new VerdictRunner(verdict ? std::move(verdict) : CheckHints, this)) {
    undo_.setUndoLimit(kMostUndoSteps);
    CountSquares();
    verdictTimer_.setSingleShot(true);
    connect(&verdictTimer_, &QTimer::timeout, this, &StudioDocument::RequestVerdict);
    connect(verdicts_, &VerdictRunner::busyChanged, this, &StudioDocument::verdictBusyChanged);
    connect(verdicts_, &VerdictRunner::ready, this, [this](const VerdictReport& report) {
        verdict_ = report;
        emit verdictReady(report);
    });
    verdictTimer_.start(0);
}

// The stack clears itself as it goes, which would call back into whoever follows it.
StudioDocument::~StudioDocument() { undo_.disconnect(); }

std::string StudioDocument::SourceName() const {
    return filePath_.isEmpty() ? "untitled" : filePath_.toStdString();
}

void StudioDocument::Reset(Drawing drawing, const QString& path, bool savesInPlace,
                           std::string description) {
    drawing_ = std::move(drawing);
    filePath_ = path;
    savesInPlace_ = savesInPlace;
    description_ = std::move(description);
    backedUp_.clear();
    verdict_.reset();
    undo_.clear();
    Changed(true);
    emit fileChanged();
}

void StudioDocument::SaveTo(const QString& path) {
    description_ = SaveDescription(drawing_, path.toStdString(), description_, backedUp_ != path);
    backedUp_ = path;
    filePath_ = path;
    savesInPlace_ = true;
    undo_.setClean();
    emit fileChanged();
}

void StudioDocument::SetFile(const QString& path, bool savesInPlace, std::string description) {
    filePath_ = path;
    savesInPlace_ = savesInPlace;
    description_ = std::move(description);
    emit fileChanged();
}

void StudioDocument::SetSquares(const QString& text,
                                const std::vector<std::pair<size_t, uint8_t>>& squares,
                                uint64_t stroke) {
    // The last value given a square is its, as when a stroke crosses itself.
    std::vector<std::pair<size_t, uint8_t>> wanted(squares.rbegin(), squares.rend());
    std::ranges::stable_sort(wanted, {}, &std::pair<size_t, uint8_t>::first);
    auto [from, to] = std::ranges::unique(wanted, {}, &std::pair<size_t, uint8_t>::first);
    wanted.erase(from, to);
    PaintCommand::Change change;
    for (auto [square, value] : wanted) {
        if (drawing_.picture.at(square) == value) continue;
        change.squares.places.push_back(static_cast<uint32_t>(square));
        change.squares.before.push_back(drawing_.picture[square]);
        change.squares.after.push_back(value);
    }
    if (change.squares.empty()) return;
    change.problemBefore = drawing_.hintProblem;
    change.hintsLedBefore = drawing_.hintsLead;
    // Hints that lead are not the picture's, which replace them all.
    bool followed = !drawing_.hintsLead && hintsFollow_;
    if (followed && !overlong_) {
        // The paint before named every line too long in its hint problem, if any.
        overlong_ = drawing_.hintProblem.empty() ? OverlongMap() : OverlongLines(drawing_);
    } else if (!drawing_.hintsLead && !hintsFollow_) {
        std::optional<OverlongMap> overlong = FollowedOverlong(drawing_);
        followed = overlong.has_value();
        if (followed) overlong_ = std::move(*overlong);
    }
    change.squares.Apply(drawing_.picture, true);
    if (followed) {
        HintsOfLinesThrough(drawing_, change);
        change.rows.Apply(drawing_.puzzle.rows, true);
        change.columns.Apply(drawing_.puzzle.columns, true);
        TrackOverlong(change.squares.places);
    } else {
        const std::vector<HintLine> rows = drawing_.puzzle.rows;
        const std::vector<HintLine> columns = drawing_.puzzle.columns;
        RebuildHints(drawing_);
        overlong_.reset();
        change.rows = LinesChanged(rows, drawing_.puzzle.rows);
        change.columns = LinesChanged(columns, drawing_.puzzle.columns);
    }
    change.problemAfter = drawing_.hintProblem;
    // Taken in before the push, which may merge the change into the step before.
    Touched(change, true);
    Push(new PaintCommand(*this, text, std::move(change), stroke));
    Emit(false);
    hintsFollow_ = true;
}

void StudioDocument::PaintSquares(const QString& text, const std::vector<size_t>& squares,
                                  uint8_t value, uint64_t stroke) {
    std::vector<std::pair<size_t, uint8_t>> values;
    values.reserve(squares.size());
    for (size_t square : squares) values.emplace_back(square, value);
    SetSquares(text, values, stroke);
}

void StudioDocument::EditPicture(const QString& text, const std::function<void(Drawing&)>& edit) {
    Drawing after = drawing_;
    edit(after);
    if (after.width() != drawing_.width() || after.height() != drawing_.height()) {
        return EditStructure(text, [&](Drawing& drawing) { drawing = std::move(after); });
    }
    std::vector<std::pair<size_t, uint8_t>> changed;
    for (size_t k = 0; k < after.picture.size(); ++k) {
        if (after.picture[k] != drawing_.picture[k]) changed.emplace_back(k, after.picture[k]);
    }
    SetSquares(text, changed);
}

void StudioDocument::EditPuzzle(const QString& text, const std::function<void(Puzzle&)>& edit,
                                int merge) {
    Puzzle after = drawing_.puzzle;
    edit(after);
    if (after == drawing_.puzzle) return;
    Puzzle before = std::exchange(drawing_.puzzle, after);
    Push(new PuzzleCommand(*this, text, std::move(before), std::move(after), merge));
    Changed(false);
}

void StudioDocument::EditStructure(const QString& text, const std::function<void(Drawing&)>& edit) {
    Drawing after = drawing_;
    edit(after);
    if (after == drawing_) return;
    bool resized = after.width() != drawing_.width() || after.height() != drawing_.height();
    Drawing before = std::exchange(drawing_, after);
    Push(new StructureCommand(*this, text, std::move(before), std::move(after)));
    Changed(resized);
}

bool StudioDocument::VerdictPending() const {
    return verdictTimer_.isActive() || verdicts_->Busy();
}

size_t StudioDocument::HistoryBytes() const {
    size_t bytes = 0;
    for (int k = 0; k < undo_.count(); ++k) {
        bytes += static_cast<const DocumentCommand*>(undo_.command(k))->Bytes();
    }
    return bytes;
}

void StudioDocument::Push(DocumentCommand* command) {
    undo_.push(command);
    // A quarter below the bound, so that the history is not rebuilt at every step.
    if (HistoryBytes() > kMostHistoryBytes) TrimHistory(kMostHistoryBytes / 4 * 3);
}

// A stack drops its oldest commands only by a count set while it is empty, so the commands kept
// are taken over by new ones and pushed again, as they were, with the signals held back: the
// actions, texts and the index below the top stay as they were.
void StudioDocument::TrimHistory(size_t bytes) {
    const int count = undo_.count();
    const int index = undo_.index();
    const int clean = undo_.cleanIndex();
    int first = 0;
    size_t held = HistoryBytes();
    // Only steps done go, never those that can be redone.
    for (; first < index && first + 1 < count && held > bytes; ++first) {
        held -= static_cast<const DocumentCommand*>(undo_.command(first))->Bytes();
    }
    if (first == 0) return;
    std::vector<std::unique_ptr<DocumentCommand>> kept;
    for (int k = first; k < count; ++k) {
        kept.push_back(
            static_cast<DocumentCommand*>(const_cast<QUndoCommand*>(undo_.command(k)))->Take());
    }
    const QSignalBlocker blocker(undo_);
    rebuilding_ = true;
    undo_.clear();
    for (int k = first; k < count; ++k) {
        undo_.push(kept[static_cast<size_t>(k - first)].release());
        if (k + 1 == clean) undo_.setClean();
    }
    for (int k = count; k > index; --k) undo_.undo();
    // A clean state among the steps dropped (or none) can no longer be reached.
    if (clean < first) undo_.resetClean();
    rebuilding_ = false;
}

void StudioDocument::Changed(bool resized) {
    lastChange_ = {};
    overlong_.reset();
    CountSquares();
    Emit(resized);
}

void StudioDocument::CountSquares() {
    squaresByColour_.assign(drawing_.puzzle.colours.size() + 1, 0);
    for (uint8_t square : drawing_.picture) {
        if (square < squaresByColour_.size()) ++squaresByColour_[square];
    }
}

void StudioDocument::Changed(const PaintCommand::Change& painted, bool after) {
    Touched(painted, after);
    TrackOverlong(painted.squares.places);
    Emit(false);
}

void StudioDocument::TrackOverlong(const std::vector<uint32_t>& squares) {
    if (!overlong_) return;
    const auto width = static_cast<uint32_t>(drawing_.width());
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        for (uint32_t line : LinesThrough(squares, width, axis)) {
            TakeOverlong(*overlong_, axis, line, HintOfLine(drawing_, axis, line));
        }
    }
    drawing_.hintProblem = overlong_->empty()
                               ? std::string()
                               : HintProblem(overlong_->begin()->second, overlong_->size() - 1);
}

void StudioDocument::Touched(const PaintCommand::Change& painted, bool after) {
    lastChange_ = {false, painted.squares.places, painted.rows.places, painted.columns.places};
    const Delta<uint8_t>& squares = painted.squares;
    for (size_t k = 0; k < squares.places.size(); ++k) {
        const uint8_t was = after ? squares.before[k] : squares.after[k];
        const uint8_t is = after ? squares.after[k] : squares.before[k];
        if (was < squaresByColour_.size()) --squaresByColour_[was];
        if (is < squaresByColour_.size()) ++squaresByColour_[is];
    }
}

void StudioDocument::Emit(bool resized) {
    hintsFollow_ = false;
    // The verdict in flight is of hints gone: its thread is free for the next at once.
    verdicts_->Stop();
    emit changed(resized);
    verdictTimer_.start(0);
}

void StudioDocument::RequestVerdict() {
    if (!drawing_.hintProblem.empty()) {
        verdicts_->Cancel();
        verdict_ = VerdictReport{};
        verdict_->text = drawing_.hintProblem;
        emit verdictReady(*verdict_);
        return;
    }
    Puzzle puzzle = drawing_.puzzle;
    WriteEmptyLinesAsZero(puzzle);
    puzzle.source = SourceName();
    verdicts_->Request(puzzle);
}

}  // namespace hintloom
