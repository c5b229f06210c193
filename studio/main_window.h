#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>

#include "studio/clue_editor.h"
#include "studio/credits_panel.h"
#include "studio/drawing.h"
#include "studio/grid_view.h"
#include "studio/make_unique.h"
#include "studio/prompts.h"
#include "studio/recovery.h"
#include "studio/studio_document.h"
#include "studio/studio_files.h"
#include "studio/suggestions.h"
#include "studio/verdict.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QListWidget;
class QVBoxLayout;
class QActionGroup;
class QDockWidget;

namespace hintloom {

class PalettePanel;

// What a window takes from outside, so that tests can give it their own.
struct StudioSetup {
    Prompts* prompts = nullptr;  // the desktop's dialogs when null
    QString recoveryFolder = RecoveryStore::DefaultFolder();
    VerdictFunction verdict;  // CheckHints when empty
    SuggestFunction suggest;  // SuggestSquares when empty
};

// The drawing tools, in the order of their buttons.
enum class Tool { Paint, Fill, Pick, Line, Rectangle, FilledRectangle, Ellipse, Select };

// What the selection's commands do with the squares chosen.
enum class SelectionEdit { Copy, Cut, Paste, Delete, FlipHorizontal, FlipVertical, Rotate };

// Hintloom Studio's window: a drawing on its clue sheet, its palette and texts, and the verdict of
// its hints, kept up to date in the background as it is edited.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(StudioSetup setup = {});
    ~MainWindow() override;

    // Offers the copies of unsaved work that a stopped Studio left; call once the window is up.
    void OfferRecovery();
    // Opens the file, asking first about unsaved changes; false when it was not opened.
    bool OpenFile(const QString& path);
    bool SaveTo(const QString& path);
    void StartNew(const NewDrawingRequest& request);
    void ExportTo(std::string_view format, const QString& path);

    // Painting and the grid's sides, as the menus and the mouse do them.
    void SetTool(Tool tool);
    void SetCurrentColour(int colour);
    int CurrentColour() const { return currentColour_; }
    void GrowSide(Side side, int count);
    void SetColourRgb(int colour, const QColor& rgb);
    void SetColourCode(int colour, const QString& code);
    void AddPaletteColour();
    void RemovePaletteColour(int colour);
    // The squares chosen with the selection tool, which the selection's commands work on.
    void Select(std::optional<GridRect> area);
    std::optional<GridRect> Selection() const { return selection_; }
    void EditSelection(SelectionEdit edit);
    // Every square moved by a square or more, those pushed off coming in at the other side.
    void ShiftWholePicture(int rows, int columns);
    void ResizeGrid(const ResizeRequest& request);
    void ZoomToFit();
    // What the tool under the pointer does, as the status line says it.
    QString ToolText() const;
    // Writes the recovery copy now rather than when its timer fires.
    void WriteRecoveryCopy();

    StudioDocument& Document() { return *document_; }
    const Drawing& CurrentDrawing() const { return document_->Current(); }
    const QString& FilePath() const { return document_->FilePath(); }
    QUndoStack& UndoStack() { return document_->UndoStack(); }
    GridView& Grid() { return *grid_; }
    ClueEditor& Clues() { return *clueEditor_; }
    // The verdict the window shows: check's text, and whether it is still being worked out.
    QString ShownVerdict() const;
    QString ShownTotals() const;
    QString PointerText() const;
    QStringList RecentFiles() const;

    // Works out, in the background, the edits of a square that help the puzzle, and tints those
    // squares; any edit drops them.
    void Suggest();
    bool Suggesting() const { return suggestJob_->Busy(); }
    // The suggestions shown, for the drawing as it is; none when there are none.
    const std::optional<SuggestReport>& ShownSuggestions() const { return suggestions_; }
    // Works out, in the background, a plan of edits of the picture after which its hints give it
    // alone, and makes it as one change to undo; any edit first drops it.
    void MakeUnique();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildGridMenu();
    void BuildToolMenu();
    void BuildSelectionMenu(QMenu& menu);
    void AddShiftActions(QMenu& menu);
    void BuildPuzzleMenu();
    void OpenPlay();
    void AddSuggestAction(QMenu& menu);
    void BuildPanels();
    QWidget* BuildTextFields();
    QWidget* BuildVerdictPanel();
    void AddSuggestPanel(QVBoxLayout& layout);
    void AddMakeUniqueAction(QMenu& menu);
    void AddMakeUnique(QVBoxLayout& layout);
    // Makes the picture's edits of the plan that ends with one picture, as one change.
    void ApplyPlan(const PlanReport& report);
    // A dock that shares its place with `besides`, behind it.
    QDockWidget* AddDockBehind(QDockWidget& besides, const QString& title, QWidget* widget);
    void AddClueEditor(QDockWidget& besides);
    void AddCreditsPanel(QDockWidget& besides);
    void TypeHintLines(const std::vector<HintLine>& columns, const std::vector<HintLine>& rows);
    // Whether an edit that gives the hints of the picture may replace hints that lead, asking
    // when it would change them.
    bool MayRebuildHints();
    // Whether colour `colour` may go, asking when squares or hints use it.
    bool MayRemoveColour(int colour);
    void Connect();
    void ConnectPalette();
    void FollowChanges();

    // Shows the document as it now is, after an edit, an undo or a new file.
    void ShowChange(bool resized);
    // Makes an edit of the document, telling the user why it failed if it did.
    void Edit(const std::function<void()>& edit);
    void Refresh();
    void RefreshPainted();
    void RefreshTitle();
    void ShowVerdict(const VerdictReport& report);
    void ShowSuggestions(const SuggestReport& report);
    void ClearSuggestions();
    void ChooseSuggestion(int rank);
    // Chooses the best suggestion of a tinted square; false for a square without one.
    bool ChooseSuggestionAt(GridSquare square);
    void ApplyChosenSuggestion();

    void Pressed(GridSquare square, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Dragged(GridSquare square);
    void Released();
    void PaintSquares(const std::vector<size_t>& squares);
    // The shape tools and the selection's, from the square pressed to the square now under the
    // pointer: each move shows the result anew, the stroke's one undo step.
    void PressTool(GridSquare square, uint8_t value);
    void DragTool(GridSquare square);
    // Makes the picture `target`, the grid's size kept, as a step of the stroke under way.
    void ShowStroke(const QString& text, const Drawing& target);
    void ChooseResize();
    // Keeps the cell size for the file shown, and gives it back when the file is opened again.
    void KeepZoom(int pixels);
    void RestoreZoom();
    void Hovered(std::optional<GridSquare> square);
    void TextEdited();

    bool MaySetAside();
    // Opens the file, the unsaved changes asked about already.
    bool OpenSetAside(const QString& path);
    bool Save();
    bool SaveAs();
    void OpenChosen();
    void ChooseNew();
    void ChooseExport(const ExportChoice& choice);
    void ChoosePrint();
    void AddRecentFile(const QString& path);
    void RebuildRecentMenu();
    void Fail(const std::exception& failure);
    // Runs `action`, work on the GUI thread; false when it failed or memory ran out for `doing`
    // ("open the file"), either told in a message, the drawing as the action left it.
    bool Guarded(const QString& doing, const std::function<void()>& action);

    std::unique_ptr<Prompts> ownPrompts_;
    Prompts* prompts_;
    RecoveryStore recovery_;
    StudioDocument* document_;
    bool showing_ = false;  // while the fields are set from the drawing, not by the user

    GridView* grid_;
    PalettePanel* palette_;
    ClueEditor* clueEditor_;
    QDockWidget* hintsDock_;
    CreditsPanel* credits_;
    QLineEdit* title_;
    QLineEdit* number_;
    QPlainTextEdit* notes_;
    QLabel* verdictLabel_;
    QString shownVerdict_;
    QLabel* totalsLabel_;
    QLabel* sizeLabel_;
    QLabel* pointerLabel_;
    QLabel* busyLabel_;
    QMenu* recentMenu_ = nullptr;
    QActionGroup* tools_ = nullptr;

    Tool tool_ = Tool::Paint;
    int currentColour_ = 1;
    std::optional<GridSquare> lastPainted_;
    // The shape or selection stroke under way: where it started, and the drawing then.
    std::optional<GridSquare> anchor_;
    Drawing strokeBase_;
    std::optional<GridRect> selection_;
    std::optional<GridRect> moving_;  // the selection as a move began, while it goes on
    SquareBlock clipboard_;
    QLabel* toolLabel_;
    uint64_t stroke_ = 0;  // the stroke under way, or 0
    uint8_t strokeValue_ = 0;
    GridMarks solvedMarks_;

    SuggestFunction suggest_;
    LatestJob* suggestJob_;
    std::optional<SuggestReport> suggestions_;  // those shown, for the drawing as it is
    QPushButton* suggestButton_;
    QListWidget* suggestionList_;
    QLabel* suggestionDetail_;
    QPushButton* applySuggestion_;
    QTimer recoveryTimer_;
};

}  // namespace hintloom
