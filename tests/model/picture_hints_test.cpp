#include "model/picture_hints.h"

#include <gtest/gtest.h>

#include "model/picture_runs.h"

namespace hintloom {
namespace {

std::vector<uint8_t> Row(size_t empty, size_t filled, uint8_t colour = 1) {
    std::vector<uint8_t> row(empty, 0);
    row.resize(empty + filled, colour);
    return row;
}

TEST(HintOfPictureLine, GivesTheRunsOrSaysWhichIsTooLong) {
    struct Case {
        std::vector<uint8_t> line;
        std::vector<hintloom::Run> runs;
        size_t overlong;
        size_t overlongAt = 0;
    };
    const std::vector<Case> cases = {
        {{0, 1, 1, 0, 2, 1}, {{1, 2}, {2, 1}, {1, 1}}, 0},
        {{0, 0, 0}, {}, 0},  // an empty line has no runs, not a run of 0
        {Row(3, 255), {{1, 255}}, 0},
        {Row(0, 256), {}, 256},
        {Row(2, 301, 3), {}, 301, 2},  // never wrapped to 45, never cut to 255
    };
    for (const Case& c : cases) {
        const PictureLineHint hint = HintOfPictureLine(c.line, 0, 1, c.line.size());
        EXPECT_EQ(hint.hint.runs, c.runs);
        EXPECT_EQ(hint.overlong, c.overlong);
        EXPECT_EQ(hint.overlongAt, c.overlongAt);
        EXPECT_EQ(hint.fits(), c.overlong == 0);
    }
}

// A line the picture still gives stays as written, with its source line and its runs of 0.
TEST(HintOfPictureLine, KeepsTheOwnLineWhereThePictureGivesIt) {
    const HintLine own{{{1, 0}, {1, 2}}, 7};
    const std::vector<uint8_t> same = {1, 1, 0};
    EXPECT_EQ(HintOfPictureLine(same, 0, 1, 3, &own).hint, own);
    const HintLine made = HintOfPictureLine({1, 0, 1}, 0, 1, 3, &own).hint;
    EXPECT_EQ(made.runs, (std::vector<hintloom::Run>{{1, 1}, {1, 1}}));
    EXPECT_EQ(made.sourceLine, 0);
}

// Runs of 0 in the hint stand for none; colours that touch are runs of their own; a run longer
// than a byte still counts as a run, and a missing or an extra run at either end fails.
TEST(PictureLineGives, MatchesTheRunsTheLineShows) {
    struct Case {
        std::vector<uint8_t> line;
        std::vector<hintloom::Run> runs;
        bool gives;
    };
    const std::vector<Case> cases = {
        {{0, 1, 1, 0, 2, 1}, {{1, 2}, {2, 1}, {1, 1}}, true},
        {{0, 1, 1, 0, 2, 1}, {{1, 0}, {1, 2}, {2, 1}, {1, 0}, {1, 1}, {1, 0}}, true},
        {{0, 0, 0}, {}, true},
        {{0, 0, 0}, {{1, 0}}, true},
        {{0, 1, 0}, {}, false},
        {{1, 1, 0}, {{1, 1}}, false},
        {{1, 2, 0}, {{1, 2}}, false},
        {{1, 0, 1}, {{1, 1}}, false},
        {{1, 0, 0}, {{1, 1}, {1, 1}}, false},
        {Row(1, 256), {{1, 0}}, false},
    };
    for (const Case& c : cases) {
        const HintLine hint{c.runs, 0};
        EXPECT_EQ(PictureLineGives(c.line, 0, 1, c.line.size(), hint), c.gives)
            << ::testing::PrintToString(c.line);
    }
    // Down a column of a 2 x 3 picture: squares 1, 3 and 5.
    EXPECT_TRUE(PictureLineGives({0, 1, 0, 1, 0, 0}, 1, 2, 3, HintLine{{{1, 2}}, 0}));
}

TEST(HintsOfPicture, NamesEveryLineThatDoesNotFit) {
    // 300 x 2: row 2 full, column 1 holds two squares.
    std::vector<uint8_t> picture = Row(300, 300);
    picture[0] = 1;
    const PictureHints hints = HintsOfPicture(picture, 300, 2);
    EXPECT_FALSE(hints.fits());
    EXPECT_EQ(hints.overlong, (std::vector<OverlongRun>{{Axis::Rows, 2, 300}}));
    EXPECT_TRUE(hints.rows[1].runs.empty());
    EXPECT_EQ(hints.rows[0].runs, (std::vector<hintloom::Run>{{1, 1}}));
    EXPECT_EQ(hints.columns[0].runs, (std::vector<hintloom::Run>{{1, 2}}));
    EXPECT_EQ(OverlongText(hints.overlong[0]),
              "row 2: a run of 300 squares; a puzzle file holds runs of at most 255");
}

}  // namespace
}  // namespace hintloom
