#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "model/puzzle.h"
#include "studio/grid_marks.h"
#include "studio/typed_hints.h"

class QLabel;

namespace hintloom {

// A hint section typed in, one line for each column or row, numbered in a margin. Return goes to
// the next line and selects it, so that a transcriber types over each line in turn, as the count
// of lines is the puzzle's.
class HintLinesEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit HintLinesEdit(QWidget* parent = nullptr);

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // Line `index`, from 0, set to `text`, the others left as they are.
    void SetLine(uint32_t index, const std::string& text);
    // Underlines the characters where the lines go wrong.
    void MarkErrors(const std::vector<TypedHintError>& errors);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class LineNumbers;
    int MarginWidth() const;
    void PaintMargin(QPaintEvent* event);

    QWidget* margin_;
};

// The clue editor beside the grid: the hints of the columns and the rows in a description's own
// words. Each edit that leaves every line readable hands the hints over as typed; the lines that do
// not read are underlined where they go wrong and said below.
class ClueEditor : public QWidget {
    Q_OBJECT

  public:
    // `current` gives the puzzle as it stands, for an editor shown again after changes while it
    // was hidden.
    explicit ClueEditor(std::function<const Puzzle&()> current, QWidget* parent = nullptr);

    // Shows the puzzle's hints, unless they are those typed last, which then stay as they are
    // typed, lines that do not read included. While the editor is out of sight it waits until it
    // is in sight again, so that a stroke on a large grid does not set its lines each step.
    void Show(const Puzzle& puzzle);
    // The same, where only the lines `change` names changed since: only those are set anew.
    void ShowChanged(const Puzzle& puzzle, const DrawingChange& change);
    // Whether the editor is in sight: a dock behind another's tab is not, though it is visible.
    void SetInSight(bool inSight);
    HintLinesEdit& Lines(Axis axis) { return axis == Axis::Columns ? *columns_ : *rows_; }
    QString ErrorText() const;

  signals:
    void typed(const std::vector<hintloom::HintLine>& columns,
               const std::vector<hintloom::HintLine>& rows);
    // Whether every line typed reads, after each edit of them.
    void readable(bool all);

  private:
    void Read();

    HintLinesEdit* columns_;
    HintLinesEdit* rows_;
    QLabel* errors_;
    Puzzle puzzle_;  // the colours lines are read with, and the hints shown or typed last
    bool showing_ = false;
    std::function<const Puzzle&()> current_;
    bool inSight_ = true;
    bool stale_ = false;  // changes came while it was out of sight
};

}  // namespace hintloom
