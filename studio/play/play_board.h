#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "render/sheet_layout.h"
#include "render/sheet_painter.h"
#include "solver/player_marks.h"

namespace hintloom::studio {

// What a stroke does to the squares it passes.
enum class Tool { Fill, Mark, Clear };

// The clue sheet that a player fills in: the renderer's sheet with the player's squares, and over
// it the keyboard's square, the mistakes Check found and the line a hint names. It changes no
// square itself: input leaves as strokes, which the PlayWidget turns into moves.
class PlayBoard : public QWidget {
    Q_OBJECT

  public:
    // Both live as long as the board; `squares` as Sheet::squares holds them for Marks.
    PlayBoard(const Puzzle& puzzle, const std::vector<uint8_t>& squares, QWidget* parent);

    // Lays the sheet out anew for the puzzle as it now is, the overlays gone.
    void Restart();
    void ShowMistakes(std::vector<size_t> squares);
    void ShowHint(std::optional<LineStep> step);
    void ClearOverlays();

    // In the board's coordinates; a square is 0-based, row-major.
    QRectF SquareRect(size_t square) const;
    std::optional<size_t> SquareAt(QPointF point) const;
    size_t cursor() const { return cursor_; }
    const std::vector<size_t>& mistakes() const { return mistakes_; }
    const std::optional<LineStep>& hint() const { return hint_; }

    QSize sizeHint() const override;

  signals:
    void strokeStarted(int square, hintloom::studio::Tool tool);
    void strokeExtended(int square);
    void strokeEnded();
    void colourChosen(int colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Placement Placed() const;
    void PaintHint(QPainter& painter) const;
    void PaintMistakes(QPainter& painter) const;
    void MoveCursor(int rows, int columns);
    void Stroke(Tool tool);

    const Puzzle& puzzle_;
    const std::vector<uint8_t>& squares_;
    SheetLayout layout_;
    size_t cursor_ = 0;
    std::optional<QPointF> dragFrom_;
    std::vector<size_t> mistakes_;
    std::optional<LineStep> hint_;
};

}  // namespace hintloom::studio
