#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "studio/studio_document.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

using testing::Rows;
using Picture = std::vector<std::string>;

// A drawing of the rows given, '.' empty and '1'..'9' a colour, with the hints of its picture.
Drawing DrawingOf(const Picture& rows, int colours = 2) {
    Drawing drawing =
        NewDrawing(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), colours);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            drawing.picture[drawing.IndexOf(static_cast<int>(r), static_cast<int>(c))] =
                rows[r][c] == '.' ? 0 : static_cast<uint8_t>(rows[r][c] - '0');
        }
    }
    RebuildHints(drawing);
    return drawing;
}

// A document with no verdict worked out, which these tests do not look at.
struct Document {
    explicit Document(const Picture& rows)
        : document(
              [](const Puzzle&, const AbortHook&, const EarlyReport&) { return VerdictReport{}; }) {
        document.Reset(DrawingOf(rows), {}, false);
    }
    StudioDocument document;
};

struct CommandCase {
    const char* name;
    Picture before;
    std::function<void(StudioDocument&)> edit;
    Picture after;
};

// Each kind of edit, done, undone and redone: the squares and the hints return each time.
TEST(StudioDocument, EachKindOfEditIsUndoneAndRedone) {
    const CommandCase cases[] = {
        {"paint",
         {"...", "...", "..."},
         [](StudioDocument& d) {
             d.PaintSquares(QStringLiteral("Paint"), {0, 4, 8}, 2);
         },
         {"2..", ".2.", "..2"}},
        {"set",
         {"12.", "...", "..."},
         [](StudioDocument& d) {
             d.SetSquares(QStringLiteral("Set"), {{0, 0}, {1, 1}, {5, 2}, {5, 1}});
         },
         {".1.", "..1", "..."}},
        {"picture",
         {"11.", "...", ".22"},
         [](StudioDocument& d) {
             d.EditPicture(QStringLiteral("Swap"), [](Drawing& drawing) {
                 std::swap(drawing.picture[0], drawing.picture[8]);
             });
         },
         {"21.", "...", ".21"}},
        {"structure",
         {"1.", ".2"},
         [](StudioDocument& d) {
             d.EditStructure(QStringLiteral("Grow"),
                             [](Drawing& drawing) { Grow(drawing, Side::Left, 1); });
         },
         {".1.", "..2"}},
        {"colour",
         {"12", "21"},
         [](StudioDocument& d) {
             d.EditStructure(QStringLiteral("Remove"),
                             [](Drawing& drawing) { RemoveColour(drawing, 1); });
         },
         {".1", "1."}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document held(c.before);
        StudioDocument& document = held.document;
        const Drawing start = document.Current();
        int changes = 0;
        QObject::connect(&document, &StudioDocument::changed, [&] { ++changes; });
        c.edit(document);
        EXPECT_EQ(Rows(document.Current()), c.after);
        const Puzzle hinted = DrawingOf(c.after).puzzle;
        EXPECT_EQ(document.Current().puzzle.rows, hinted.rows);
        EXPECT_EQ(document.Current().puzzle.columns, hinted.columns);
        const Drawing done = document.Current();
        EXPECT_EQ(document.UndoStack().count(), 1);
        EXPECT_TRUE(document.Modified());
        document.UndoStack().undo();
        EXPECT_EQ(document.Current(), start);
        EXPECT_FALSE(document.Modified());
        document.UndoStack().redo();
        EXPECT_EQ(document.Current(), done);
        EXPECT_EQ(changes, 3);
    }
}

TEST(StudioDocument, AStrokeIsOneStepAndAnEditThatChangesNothingIsNone) {
    Document held({"....", "...."});
    StudioDocument& document = held.document;
    uint64_t stroke = document.NewStroke();
    document.PaintSquares(QStringLiteral("Paint"), {0, 1}, 1, stroke);
    document.PaintSquares(QStringLiteral("Paint"), {1, 5}, 2, stroke);
    document.PaintSquares(QStringLiteral("Paint"), {0}, 0, stroke);
    EXPECT_EQ(Rows(document.Current()), (Picture{".2..", ".2.."}));
    EXPECT_EQ(document.UndoStack().count(), 1);
    document.PaintSquares(QStringLiteral("Paint"), {4}, 1, document.NewStroke());
    document.PaintSquares(QStringLiteral("Paint"), {4}, 1, document.NewStroke());
    document.EditPuzzle(QStringLiteral("Title"), [](Puzzle&) {});
    EXPECT_EQ(document.UndoStack().count(), 2);
    document.UndoStack().undo();
    document.UndoStack().undo();
    EXPECT_EQ(Rows(document.Current()), (Picture{"....", "...."}));
    EXPECT_EQ(document.Current().puzzle.rows, DrawingOf({"....", "...."}).puzzle.rows);
}

// A file's hints, with the lines they were read from, come back as they were read on undo, also
// those of lines the edit did not touch, which the first edit sets to the picture's.
TEST(StudioDocument, UndoGivesBackTheHintsAsTheFileHadThem) {
    Drawing opened = DrawingOf({"1.", ".1"});
    opened.puzzle.rows[0].sourceLine = 7;
    opened.puzzle.columns[1].runs = {{1, 2}};  // hints that the picture does not give
    StudioDocument document(
        [](const Puzzle&, const AbortHook&, const EarlyReport&) { return VerdictReport{}; });
    document.Reset(opened, QStringLiteral("cat.txt"), true);
    document.PaintSquares(QStringLiteral("Paint"), {3}, 0);
    EXPECT_EQ(document.Current().puzzle.rows[0].sourceLine, 7);
    EXPECT_EQ(document.Current().puzzle.columns[1].runs, (std::vector<hintloom::Run>{}));
    document.UndoStack().undo();
    EXPECT_EQ(document.Current(), opened);
}

// Paints, strokes, undos and redos in a seeded mix, from a file's hints that a line's squares
// do not give: after each, every line holds the hints the whole picture gives, a run too long
// for a hint is named, then no longer once it is broken, and each colour's squares are counted.
TEST(StudioDocument, EveryEditLeavesThePicturesHintsOnEveryLine) {
    Drawing opened = NewDrawing(260, 4, 2);
    opened.puzzle.columns[7].runs = {{1, 3}};
    StudioDocument document(
        [](const Puzzle&, const AbortHook&, const EarlyReport&) { return VerdictReport{}; });
    document.Reset(opened, QStringLiteral("cat.txt"), true);
    std::mt19937 random(31);
    std::uniform_int_distribution<size_t> square(0, opened.picture.size() - 1);
    std::uniform_int_distribution<int> value(0, 2);
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<size_t> rowOf(0, 3);
    bool named = false;
    // The first edit far from the line the picture does not give.
    document.PaintSquares(QStringLiteral("Paint"), {0}, 1);
    EXPECT_TRUE(document.Current().puzzle.columns[7].runs.empty());
    uint64_t stroke = document.NewStroke();
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int chosen = action(random);
        if (chosen == 0) {
            document.UndoStack().undo();
        } else if (chosen == 1) {
            document.UndoStack().redo();
        } else if (chosen == 2) {
            // A whole row of one colour, a run longer than a hint holds.
            std::vector<size_t> row(260);
            std::iota(row.begin(), row.end(), rowOf(random) * 260);
            document.PaintSquares(QStringLiteral("Row"), row, 1);
        } else {
            if (chosen == 3) stroke = document.NewStroke();
            document.PaintSquares(QStringLiteral("Paint"), {square(random), square(random)},
                                  static_cast<uint8_t>(value(random)), stroke);
        }
        if (document.UndoStack().index() == 0) {
            EXPECT_EQ(document.Current(), opened);
            continue;
        }
        Drawing expected = document.Current();
        RebuildHints(expected);
        EXPECT_EQ(document.Current(), expected);
        named |= !expected.hintProblem.empty();
        std::vector<int64_t> counted(3, 0);
        for (uint8_t colour : expected.picture) ++counted[colour];
        EXPECT_EQ(document.SquaresByColour(), counted);
    }
    EXPECT_TRUE(named);
}

// Typing in a field merges into one step; another field, or the picture, starts another.
TEST(StudioDocument, TypingInOneFieldIsOneStep) {
    Document held({".."});
    StudioDocument& document = held.document;
    for (const char* title : {"C", "Ca", "Cat"}) {
        document.EditPuzzle(
            QStringLiteral("Title"), [&](Puzzle& puzzle) { puzzle.title = title; }, kTitleMerge);
    }
    document.EditPuzzle(
        QStringLiteral("Number"), [](Puzzle& puzzle) { puzzle.number = "4"; }, kNumberMerge);
    EXPECT_EQ(document.UndoStack().count(), 2);
    document.UndoStack().undo();
    EXPECT_EQ(document.Current().puzzle.title, "Cat");
    document.UndoStack().undo();
    EXPECT_EQ(document.Current().puzzle.title, "");
}

// The history of strokes on a large drawing holds their squares, not copies of the drawing, and
// keeps kMostUndoSteps steps at most.
TEST(StudioDocument, TheHistoryHoldsWhatChangedAndIsBounded) {
    StudioDocument document(
        [](const Puzzle&, const AbortHook&, const EarlyReport&) { return VerdictReport{}; });
    document.Reset(NewDrawing(400, 400, 1), {}, false);
    for (int k = 0; k < StudioDocument::kMostUndoSteps + 20; ++k) {
        std::vector<size_t> stroke;
        for (size_t s = 0; s < 20; ++s) stroke.push_back(static_cast<size_t>(k) * 300 + s);
        document.PaintSquares(QStringLiteral("Paint"), stroke, 1, document.NewStroke());
    }
    EXPECT_EQ(document.UndoStack().count(), StudioDocument::kMostUndoSteps);
    // Each step holds its squares and the hints of the lines they lie on: a small part of one copy
    // of the picture.
    const size_t picture = 400 * 400;
    const size_t perStep = document.HistoryBytes() / StudioDocument::kMostUndoSteps;
    EXPECT_LT(perStep, picture / 16);
    EXPECT_GT(perStep, 20u);
}

// Past its bound the history drops its oldest steps done, keeping the steps that can be redone and
// where the drawing was saved, if that is still reachable.
TEST(StudioDocument, TrimmingDropsTheOldestStepsDoneOnly) {
    Document held({"......"});
    StudioDocument& document = held.document;
    QUndoStack& undo = document.UndoStack();
    for (size_t k = 0; k < 6; ++k) {
        document.PaintSquares(QStringLiteral("Paint"), {k}, 1, document.NewStroke());
        if (k == 3) undo.setClean();
    }
    undo.undo();
    size_t newestFour = 0;
    for (int k = 2; k < 6; ++k) {
        newestFour += static_cast<const DocumentCommand*>(undo.command(k))->Bytes();
    }
    document.TrimHistory(newestFour);
    EXPECT_EQ(undo.count(), 4);
    EXPECT_EQ(undo.index(), 3);
    EXPECT_EQ(Rows(document.Current()), (Picture{"11111."}));
    EXPECT_EQ(undo.cleanIndex(), 2);
    undo.undo();
    EXPECT_FALSE(document.Modified());
    while (undo.canUndo()) undo.undo();
    EXPECT_EQ(Rows(document.Current()), (Picture{"11...."}));
    while (undo.canRedo()) undo.redo();
    EXPECT_EQ(Rows(document.Current()), (Picture{"111111"}));

    // The newest step stays, and a clean state dropped is gone.
    document.TrimHistory(0);
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.cleanIndex(), -1);
    undo.undo();
    EXPECT_EQ(Rows(document.Current()), (Picture{"11111."}));
}

}  // namespace
}  // namespace hintloom
