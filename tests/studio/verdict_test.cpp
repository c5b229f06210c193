#include "studio/verdict.h"

#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "solver/picture.h"
#include "studio/studio_files.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;

// Studio has no time limit to raise and no --no-solve: its verdicts say why alone.
TEST(StudioVerdicts, SayWhyAPuzzleIsNotSolvedInStudiosOwnWords) {
    Puzzle diagonals = PuzzleOfPicture(2, 2, 1, {1, 0, 0, 1});
    diagonals.source = "untitled";
    EXPECT_EQ(CheckHints(diagonals, [] { return true; }).text, "untitled: undecided after 60 s\n");
    // A row of 1,100 runs in 32,767 squares asks more of the line solver than a solve takes.
    Picture spaced(32767, 0);
    for (size_t k = 0; k < 1100; ++k) spaced[2 * k] = 1;
    Puzzle wide = PuzzleOfPicture(32767, 1, 1, spaced);
    wide.source = "untitled";
    const VerdictReport tooLarge = CheckHints(wide, [] { return false; });
    EXPECT_EQ(tooLarge.verdict, Verdict::TooLarge);
    EXPECT_EQ(tooLarge.text,
              "untitled: not solved: 32767 x 1 is more than a solve takes (at most 4194304 "
              "squares)\n");
}

class Verdicts : public testing::StudioTest {
  protected:
    // What check prints for the drawing once saved where the window names it.
    std::string CheckOfSaved() {
        fs::path saved = folder / "drawn.txt";
        EXPECT_TRUE(window->SaveTo(QString::fromStdString(saved.string())));
        WaitForVerdict();
        return testing::RunCli({"check", saved.string()}).out;
    }
};

TEST_F(Verdicts, TheVerdictShownIsWhatCheckSays) {
    Blank(3, 3);
    // A single square: unique, line by line.
    Click({1, 1});
    EXPECT_EQ(window->ShownVerdict().toStdString(), CheckOfSaved());
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")));
    // A diagonal pair: two pictures, every square of the pair's box left open.
    Click({0, 0});
    EXPECT_EQ(window->ShownVerdict().toStdString(), CheckOfSaved());
    EXPECT_NE(window->ShownVerdict().indexOf(QStringLiteral("at least two pictures")), -1);
    GridMarks marks = window->Grid().Marks();
    EXPECT_EQ(marks.ambiguous, (std::vector<uint8_t>{1, 1, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(marks.open,
              (std::vector<bool>{true, true, false, true, true, false, false, false, false}));
    auto* totals = window->findChild<QLabel*>(QStringLiteral("totals"));
    EXPECT_EQ(totals->text(), QStringLiteral("A: 2 squares"));
}

// A run no hint holds leaves its line without hints and is named where the verdict goes; the
// drawing goes on, and mending the run brings the verdict back.
TEST_F(Verdicts, ARunTooLongForAHintIsNamedAndDrawingGoesOn) {
    Blank(300, 1);
    window->SetTool(Tool::Fill);
    Click({0, 0});
    WaitForVerdict();
    EXPECT_EQ(window->ShownVerdict().toStdString(),
              "row 1: a run of 300 squares; a puzzle file holds runs of at most 255");
    EXPECT_TRUE(window->CurrentDrawing().puzzle.rows[0].runs.empty());
    EXPECT_EQ(window->CurrentDrawing().puzzle.columns[0].runs.size(), 1u);
    window->SetTool(Tool::Paint);
    Click({0, 150}, Qt::RightButton);
    WaitForVerdict();
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[0].runs.size(), 2u);
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")));
}

TEST_F(Verdicts, HintsWithoutAPictureHighlightTheLinesThatCannotFit) {
    fs::path wide = folder / "wide.txt";
    testing::WriteBytes(wide, "WIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n3\n1\n");
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(wide.string())));
    WaitForVerdict();
    EXPECT_EQ(window->ShownVerdict().toStdString(), testing::RunCli({"check", wide.string()}).out);
    ASSERT_EQ(window->Grid().Marks().highlighted.size(), 1u);
    EXPECT_EQ(window->Grid().Marks().highlighted[0].axis, Axis::Rows);
    EXPECT_EQ(window->Grid().Marks().highlighted[0].index, 0);
}

// Totals that agree, yet column 1 and row 1 cannot both hold: those two stand out, as check says.
TEST_F(Verdicts, HintsWithoutAPictureHighlightTheLinesThatContradictEachOther) {
    fs::path crossed = folder / "crossed.txt";
    testing::WriteBytes(crossed, "WIDTH 2\nHEIGHT 2\nCOLUMNS\n2\n0\nROWS\n0\n2\n");
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(crossed.string())));
    WaitForVerdict();
    EXPECT_EQ(window->ShownVerdict().toStdString(),
              testing::RunCli({"check", crossed.string()}).out);
    const std::vector<SheetLine> highlighted = window->Grid().Marks().highlighted;
    ASSERT_EQ(highlighted.size(), 2u);
    EXPECT_EQ(highlighted[0].axis, Axis::Columns);
    EXPECT_EQ(highlighted[0].index, 0);
    EXPECT_EQ(highlighted[1].axis, Axis::Rows);
    EXPECT_EQ(highlighted[1].index, 0);
}

// Memory that runs out in the verdict's worker, here as soon as the solve asks whether to stop (it
// asks as it probes the two pictures of a diagonal pair): the panel says so, and the window goes
// on to the next verdict.
TEST_F(Verdicts, MemoryThatRunsOutIsSaidAndTheWindowGoesOn) {
    auto failing = std::make_shared<std::atomic<bool>>(true);
    MakeWindow([failing](const Puzzle& puzzle, const AbortHook& abort, const EarlyReport& early) {
        return CheckHints(
            puzzle,
            [failing, abort] {
                if (failing->load()) throw std::bad_alloc();
                return abort();
            },
            early);
    });
    Blank(3, 3);
    Click({1, 1});
    Click({0, 0});
    WaitForVerdict();
    EXPECT_TRUE(window->ShownVerdict().endsWith(QStringLiteral(": undecided: not enough memory\n")))
        << window->ShownVerdict().toStdString();
    failing->store(false);
    Click({2, 2});
    const std::string checked = CheckOfSaved();
    EXPECT_EQ(window->ShownVerdict().toStdString(), checked);
    EXPECT_NE(checked.find("at least two pictures"), std::string::npos) << checked;
}

constexpr int kWaitMs = 30000;

VerdictReport Multiple(const std::string& text, bool ambiguousPending) {
    VerdictReport report;
    report.verdict = Verdict::Multiple;
    report.text = text;
    report.ambiguousPending = ambiguousPending;
    return report;
}

// A verdict that waits for the test before it reports the first request, early and last, which
// is then stale.
struct HeldVerdict : testing::HeldFirstCall {
    VerdictReport operator()(const Puzzle& puzzle, const AbortHook& abort,
                             const EarlyReport& early) {
        VerdictReport report;
        report.verdict = Verdict::Unique;
        const bool first = Pass(abort);
        if (first) early(Multiple("stale early", true));
        report.text = first ? "stale" : "width " + std::to_string(puzzle.width);
        return report;
    }
};

// Of several pictures the verdict comes first, then the squares they differ in.
TEST(StudioVerdicts, ShowTheVerdictOfSeveralPicturesBeforeTheirAmbiguousSquares) {
    Puzzle diagonals = PuzzleOfPicture(2, 2, 1, {1, 0, 0, 1});
    diagonals.source = "untitled";
    std::vector<VerdictReport> early;
    const VerdictReport last = CheckHints(
        diagonals, [] { return false; },
        [&](const VerdictReport& report) { early.push_back(report); });
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].verdict, Verdict::Multiple);
    EXPECT_TRUE(early[0].ambiguousPending);
    EXPECT_TRUE(early[0].marks.ambiguous.empty());
    EXPECT_EQ(early[0].marks.open, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(early[0].text.ends_with("untitled: finding the ambiguous squares…\n"))
        << early[0].text;
    EXPECT_FALSE(last.ambiguousPending);
    EXPECT_EQ(last.marks.ambiguous, (std::vector<uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(last.text, CheckHints(diagonals, [] { return false; }).text);
    // One picture has no squares to wait for.
    early.clear();
    Puzzle single = PuzzleOfPicture(2, 2, 1, {1, 0, 0, 0});
    CheckHints(
        single, [] { return false; },
        [&](const VerdictReport& report) { early.push_back(report); });
    EXPECT_TRUE(early.empty());
}

// A verdict that reports early at once, then waits for the test before its last report.
struct HeldAfterEarly : testing::HeldFirstCall {
    VerdictReport operator()(const AbortHook& abort, const EarlyReport& early) {
        early(Multiple("early", true));
        return Multiple(Pass(abort) ? "last" : "later", false);
    }
};

TEST_F(Verdicts, TheEarlyReportShowsWhileTheLastIsWorkedOut) {
    auto held = std::make_shared<HeldAfterEarly>();
    MakeWindow([held](const Puzzle&, const AbortHook& abort, const EarlyReport& early) {
        return (*held)(abort, early);
    });
    std::unique_ptr<HeldAfterEarly, void (*)(HeldAfterEarly*)> releaseAtEnd(
        held.get(), [](HeldAfterEarly* verdict) { verdict->Release(); });
    auto* busy = window->findChild<QLabel*>(QStringLiteral("busy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ShownVerdict() == "early"; }, kWaitMs));
    EXPECT_FALSE(busy->isHidden());
    held->Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ShownVerdict() == "last"; }, kWaitMs));
    EXPECT_TRUE(busy->isHidden());
}

TEST_F(Verdicts, AStaleSolveIsCancelledAndNeverShown) {
    auto held = std::make_shared<HeldVerdict>();
    MakeWindow([held](const Puzzle& puzzle, const AbortHook& abort, const EarlyReport& early) {
        return (*held)(puzzle, abort, early);
    });
    // Released however the test ends, before the window waits for its worker.
    std::unique_ptr<HeldVerdict, void (*)(HeldVerdict*)> releaseAtEnd(
        held.get(), [](HeldVerdict* verdict) { verdict->Release(); });
    auto* busy = window->findChild<QLabel*>(QStringLiteral("busy"));
    ASSERT_TRUE(held->WaitFor([&] { return held->started == 1; }));
    EXPECT_FALSE(busy->isHidden());
    // The grid answers at once while the first verdict is still out.
    Click({0, 0});
    EXPECT_EQ(window->CurrentDrawing().At(0, 0), 1);
    window->GrowSide(Side::Right, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->ShownVerdict() == QStringLiteral("width 16"); }, kWaitMs));
    EXPECT_TRUE(busy->isHidden());  // the first is still out, but no longer counts
    held->Release();
    ASSERT_TRUE(held->WaitFor([&] { return held->firstReturned; }));
    QTest::qWait(200);  // time for its result to arrive, and be dropped
    EXPECT_EQ(window->ShownVerdict(), QStringLiteral("width 16"));
    EXPECT_TRUE(held->firstSawAbort);
}

// A verdict whose first call works until it is told to stop, and says when it was.
struct StoppedVerdict {
    std::mutex mutex;
    std::condition_variable told;
    int calls = 0;
    bool stopped = false;

    VerdictReport operator()(const AbortHook& abort) {
        {
            std::lock_guard lock(mutex);
            if (calls++ > 0) return Multiple("later", false);
        }
        while (!abort()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            std::lock_guard lock(mutex);
            stopped = true;
        }
        told.notify_all();
        return Multiple("stopped", false);
    }
};

// The edit itself stops the verdict in flight, before the event loop runs again to ask for the
// next one, and what the stopped one gives is never shown.
TEST_F(Verdicts, AnEditStopsTheVerdictInFlightAtOnce) {
    auto verdict = std::make_shared<StoppedVerdict>();
    MakeWindow([verdict](const Puzzle&, const AbortHook& abort, const EarlyReport&) {
        return (*verdict)(abort);
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(verdict->mutex);
            return verdict->calls == 1;
        },
        kWaitMs));
    Click({0, 0});
    {
        std::unique_lock lock(verdict->mutex);
        EXPECT_TRUE(verdict->told.wait_for(lock, std::chrono::seconds(10),
                                           [&] { return verdict->stopped; }));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ShownVerdict() == "later"; }, kWaitMs));
    QTest::qWait(100);
    EXPECT_EQ(window->ShownVerdict(), QStringLiteral("later"));
}

}  // namespace
}  // namespace hintloom
