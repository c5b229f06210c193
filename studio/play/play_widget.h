#pragma once

#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/domain.h"
#include "studio/play/play_board.h"
#include "studio/play/square_move.h"

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace hintloom::studio {

// Play mode: the puzzle's clue sheet with the picture hidden, for the author to solve as a player
// would. Left click or drag fills squares with the chosen colour, right click marks them empty,
// and a stroke begun on a square that already shows its value takes that value back; the arrows,
// Space, X and Delete do the same from the keyboard, and 1..9 choose a colour. Every stroke is one
// move on the undo stack. Check crosses out the marks that no picture has; Hint names the line
// that line logic would narrow next, and the squares it decides.
class PlayWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PlayWidget(QWidget* parent = nullptr);

    // Starts over on `puzzle`: every square open, no moves. Its runs must all be of colours it
    // defines, as they are in a puzzle read from a file.
    void SetPuzzle(const Puzzle& puzzle);
    const Puzzle& puzzle() const { return puzzle_; }

    // width * height, row-major: kOpenSquare where undecided, 0 marked empty, 1..9 filled.
    const std::vector<uint8_t>& squares() const { return squares_; }
    int colour() const { return colour_; }
    void SetColour(int colour);
    // Whether the filled squares give every hint, the others taken as empty.
    bool isSolved() const { return solved_; }
    QString status() const;

    QUndoStack* undoStack() { return &moves_; }
    PlayBoard* board() { return board_; }

  public slots:
    void Undo();
    void Redo();
    void Check();
    void Hint();
    void StartOver();

  signals:
    // The squares changed: a move made, undone or redone, or a new puzzle.
    void movesChanged();
    // A move made the grid solved.
    void solved();

  private:
    struct Stroke {
        Tool tool = Tool::Fill;
        uint8_t value = 0;
        std::optional<uint8_t> onlyOver;  // when taking a value back: the squares showing it
        std::vector<SquareChange> changes;
    };

    void StartStroke(int square, Tool tool);
    void ExtendStroke(int square);
    void EndStroke();
    void Push(std::vector<SquareChange> changes, const QString& text);
    void AfterMove();
    void ShowMoves();
    void BuildPalette();
    std::vector<Domain> Marks() const;
    bool MatchesHints() const;
    // Runs `look` at the marks; false, said in the status, when memory ran out for `what`.
    bool Looked(const QString& what, const std::function<void()>& look);

    Puzzle puzzle_;
    std::vector<uint8_t> squares_;
    QUndoStack moves_;
    int colour_ = 1;
    bool solved_ = false;
    std::optional<Stroke> stroke_;
    PlayBoard* board_;
    QHBoxLayout* palette_;
    QButtonGroup* colours_;
    QLabel* status_;
    QLabel* solvedLabel_;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
};

}  // namespace hintloom::studio
