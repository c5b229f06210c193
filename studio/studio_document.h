#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "studio/drawing.h"
#include "studio/edit_commands.h"
#include "studio/verdict.h"

namespace hintloom {

// What Studio edits: the drawing, the file it belongs to, the history of its edits and the verdict
// of its hints, worked out in the background after each change. A window only shows it; every
// change of the drawing goes through an edit here, one undoable command each.
//
// Edits that fail (a Failure) change nothing. Each edit that changes something emits `changed`.
class StudioDocument : public QObject {
    Q_OBJECT

  public:
    explicit StudioDocument(VerdictFunction verdict = {}, QObject* parent = nullptr);
    ~StudioDocument() override;

    const Drawing& Current() const { return drawing_; }
    const QString& FilePath() const { return filePath_; }
    // Whether Save writes over FilePath() rather than asking where.
    bool SavesInPlace() const { return savesInPlace_; }
    QUndoStack& UndoStack() { return undo_; }
    const QUndoStack& UndoStack() const { return undo_; }
    bool Modified() const { return !undo_.isClean(); }
    // What the verdict and the suggestions name the puzzle by, as check names a file.
    std::string SourceName() const;

    // Starts over with `drawing`, from `path` (empty for none), with no history; `description` is
    // the text of the description it was read from, which saves patch, or empty.
    void Reset(Drawing drawing, const QString& path, bool savesInPlace,
               std::string description = {});
    // Writes the drawing as a description at `path`, which it then belongs to, changing only the
    // lines of the description it came from that the edits changed; the first save over a file
    // keeps a backup of what was there. A Failure leaves all as it was.
    void SaveTo(const QString& path);
    // The file the drawing belongs to without saving, as a restored copy names it.
    void SetFile(const QString& path, bool savesInPlace, std::string description = {});

    // Sets each square to its value: one step, merged with the one before while `stroke` is the
    // same non-zero number (from NewStroke) as its.
    void SetSquares(const QString& text, const std::vector<std::pair<size_t, uint8_t>>& squares,
                    uint64_t stroke = 0);
    void PaintSquares(const QString& text, const std::vector<size_t>& squares, uint8_t value,
                      uint64_t stroke = 0);
    uint64_t NewStroke() { return ++strokes_; }
    // An edit of the squares, the grid's size kept: stored as the squares it changed.
    void EditPicture(const QString& text, const std::function<void(Drawing&)>& edit);
    // An edit of the puzzle around the picture, its texts, colours or hints; merged with the one
    // before of the same `merge` (EditMerge), as typing is.
    void EditPuzzle(const QString& text, const std::function<void(Puzzle&)>& edit,
                    int merge = kNoMerge);
    // An edit that may resize the grid or renumber the colours.
    void EditStructure(const QString& text, const std::function<void(Drawing&)>& edit);
    // The hints typed in, which lead from then on; the picture shows what line logic decides of
    // them. Merged with the one before of the same `merge`, as typing is.
    void TypeHints(const QString& text, std::vector<HintLine> columns, std::vector<HintLine> rows,
                   int merge);

    // What the change last emitted touched, so that what shows the drawing need redo only that.
    const DrawingChange& LastChange() const { return lastChange_; }
    // The squares of each colour, by number; [0] those empty.
    const std::vector<int64_t>& SquaresByColour() const { return squaresByColour_; }

    // The latest verdict shown, of the drawing as it was when it was asked for; empty until then.
    const std::optional<VerdictReport>& LatestVerdict() const { return verdict_; }
    bool VerdictPending() const;
    // The history's size in bytes, as its commands hold it.
    size_t HistoryBytes() const;

    // The steps the history keeps at most, and the bytes: the oldest steps go first.
    static constexpr int kMostUndoSteps = 500;
    static constexpr size_t kMostHistoryBytes = size_t{48} << 20;
    // Drops the oldest steps, as the history does once it holds more than kMostHistoryBytes, until
    // it holds at most `bytes`; the newest step stays.
    void TrimHistory(size_t bytes);

  signals:
    // The drawing changed; `resized` when its width or height did.
    void changed(bool resized);
    // The file it belongs to, or whether it is saved, changed.
    void fileChanged();
    void verdictReady(const hintloom::VerdictReport& report);
    void verdictBusyChanged(bool busy);

  private:
    friend class DocumentCommand;
    friend class PaintCommand;
    friend class HintsCommand;
    template <typename>
    friend class StateCommand;

    // What the commands call once they have changed drawing_: all of it, or with `painted` only
    // its squares and hint lines, set to their values before or `after` it.
    void Changed(bool resized);
    void Changed(const PaintCommand::Change& painted, bool after);
    // Takes in what `painted` touched, the drawing changed already, without telling anyone.
    void Touched(const PaintCommand::Change& painted, bool after);
    void CountSquares();
    // Takes in which lines through `squares` have a run too long for a hint, and says so as the
    // drawing's hint problem; only while they are known.
    void TrackOverlong(const std::vector<uint32_t>& squares);
    // Emits the change, and asks for the verdict of the drawing as it now is.
    void Emit(bool resized);
    void RequestVerdict();
    void Push(DocumentCommand* command);

    Drawing drawing_;
    QString filePath_;
    bool savesInPlace_ = false;
    std::string description_;  // the text saves patch
    QString backedUp_;         // the file whose backup this opening has made, if any
    QUndoStack undo_;
    bool rebuilding_ = false;  // while commands are pushed and undone to rebuild the history
    uint64_t strokes_ = 0;
    // Known to hold the picture's hints on every line, as after a paint, until another change.
    bool hintsFollow_ = false;
    DrawingChange lastChange_;
    std::vector<int64_t> squaresByColour_;
    // The lines of the picture with a run too long for a hint, columns first, each axis in order,
    // while they are known: from the first paint whose hints follow the picture until a change of
    // anything else.
    std::optional<std::map<std::pair<Axis, uint32_t>, OverlongRun>> overlong_;
    VerdictRunner* verdicts_;
    std::optional<VerdictReport> verdict_;
    QTimer verdictTimer_;
};

}  // namespace hintloom
