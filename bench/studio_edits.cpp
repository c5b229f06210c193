// Studio's editing figures, beside their targets; not a test.
//
//   hintloom-bench-studio SIDE [EDITS]
//   hintloom-bench-studio strokes SIDE [STROKES]
//
// The first opens a seeded SIDE x SIDE picture of four colours in a Studio window (off screen,
// 1920 x 1080) and replays EDITS (default 1,000) seeded edits through the window's own mouse
// handling and commands: clicks, drags, flood fills, undo, redo and lines added or removed at a
// side. After each edit it waits for the window's frame that repaints the grid, then for the
// verdict and, of several pictures, for their ambiguous squares outlined after it, and prints how
// long each took, the longest stall of the event loop and the process's peak memory. run-benchmark
// gives each side a process of its own, so that the peak is that side's.
//
// The second opens a seeded SIDE x SIDE picture, draws STROKES (default 150) strokes of 200
// squares each with the mouse, and prints the memory they added and the time from an undo or a
// redo of a stroke to the grid's repainted frame.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "studio/main_window.h"

namespace hintloom {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColours = 4;
constexpr int kDefaultEdits = 1000;
constexpr unsigned kSeed = 2026;
constexpr int kStallTickMs = 2;
// A window filling a full HD screen: the more of the sheet shows, the more a repaint draws.
constexpr QSize kWindowSize(1920, 1080);
constexpr int kPaintWaitMs = 2000;
// A verdict that takes longer is left to be cancelled by the next edit; line logic alone, whose
// verdicts have the target, takes milliseconds.
constexpr int kVerdictWaitMs = 1000;
// Lines added or removed keep each side within this of where it started.
constexpr int kSideDrift = 5;
constexpr double kRepaintTargetMs = 5;
constexpr double kLineVerdictTargetMs = 50;
// Of drawings with several pictures, by side.
constexpr double kSeveralVerdictTargetMs50 = 100;
constexpr double kSeveralVerdictTargetMs100 = 250;
constexpr double kStallTargetMs = 20;
constexpr int kDefaultStrokes = 150;
constexpr int kStrokeSquares = 200;
// A stroke's moves each cross this many squares, as a quick hand does.
constexpr int kStrokeStep = 10;
constexpr size_t kTimedUndos = 20;
constexpr int kQuietWaitMs = 5000;
constexpr int kOpeningCellPixels = 24;
constexpr double kUndoTargetMs = 16;
constexpr double kStrokeMemoryTargetMiB = 64;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Answers every question as a user who wants nothing changed, and says what it was told.
class QuietPrompts : public Prompts {
  public:
    UnsavedChoice AskUnsaved(const QString&) override { return UnsavedChoice::Discard; }
    bool AskRestore(const QString&, const Drawing&) override { return false; }
    std::optional<NewDrawingRequest> AskNewDrawing() override { return std::nullopt; }
    std::optional<ResizeRequest> AskResize(int, int) override { return std::nullopt; }
    std::optional<QString> ChooseFileToOpen(const QString&) override { return std::nullopt; }
    std::optional<QString> ChooseFileToSave(const QString&, const QString&,
                                            const QString&) override {
        return std::nullopt;
    }
    std::optional<QColor> ChooseColour(const QColor&) override { return std::nullopt; }
    std::optional<QString> AskCode(const QString&) override { return std::nullopt; }
    // The benchmark's edits go on, as a user who knows what they do would.
    bool Confirm(const QString&, const QString&) override { return true; }
    std::optional<PrintContent> AskPrint(QPrinter&) override { return std::nullopt; }
    void ShowNotice(const QString& text) override { Say("notice", text); }
    void ShowError(const QString& text) override { Say("error", text); }

  private:
    static void Say(const char* what, const QString& text) {
        std::fprintf(stderr, "hintloom-bench-studio: %s: %s\n", what, qPrintable(text));
    }
};

// The window's frames that repaint the grid: the grid's paint event timed from its start to its
// end, and the end of the window's update, in which the other widgets that changed are painted and
// the frame is handed to the screen.
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget& window, QWidget& grid) : window_(window), grid_(grid) {
        window.installEventFilter(this);
        grid.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        bool gridPaint = watched == &grid_ && event->type() == QEvent::Paint;
        bool frame = watched == &window_ && event->type() == QEvent::UpdateRequest;
        if (!(gridPaint || frame) || inside_ == watched) return false;
        QObject* outer = inside_;
        inside_ = watched;
        Clock::time_point start = Clock::now();
        watched->event(event);
        inside_ = outer;
        if (gridPaint) {
            paintBegan = start;
            paintEnded = Clock::now();
            gridPainted_ = true;
        } else if (gridPainted_) {
            frameEnded = Clock::now();
            gridPainted_ = false;
            ++count;
        }
        return true;
    }

    int count = 0;  // frames that repainted the grid
    Clock::time_point paintBegan;
    Clock::time_point paintEnded;
    Clock::time_point frameEnded;

  private:
    QWidget& window_;
    QWidget& grid_;
    QObject* inside_ = nullptr;
    bool gridPainted_ = false;
};

// The largest gap between the ticks of a fast timer: how long the event loop was kept from
// running, by an edit's handling, a paint or anything else.
class StallWatch : public QObject {
  public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            Clock::time_point now = Clock::now();
            if (MsBetween(last_, now) > longest) {
                longest = MsBetween(last_, now);
                longestFrom = last_;
                longestTo = now;
            }
            last_ = now;
        });
    }
    void Start() {
        last_ = Clock::now();
        timer_.start(kStallTickMs);
    }
    void Stop() { timer_.stop(); }

    double longest = 0;
    Clock::time_point longestFrom;
    Clock::time_point longestTo;

  private:
    QTimer timer_;
    Clock::time_point last_;
};

// Runs the event loop until `done` holds or `limitMs` pass; whether it held.
bool RunUntil(const std::function<bool()>& done, int limitMs) {
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (Clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        kStallTickMs);
    }
    return true;
}

bool LineLogicSolves(const Puzzle& puzzle) {
    LineLogicGrid lines = ApplyLineLogic(puzzle);
    return std::all_of(lines.domains.begin(), lines.domains.end(), IsDecided);
}

// Rectangles of the four colours over an empty ground.
Drawing BlockDrawing(int side, unsigned seed) {
    {
        std::mt19937 random(seed);
        Drawing drawing = NewDrawing(side, side, kColours);
        std::uniform_int_distribution<int> at(0, side - 1);
        // Blocks short enough that no run passes what a hint holds, at any side.
        std::uniform_int_distribution<int> extent(2, std::clamp(side / 6, 3, 40));
        std::uniform_int_distribution<int> colour(1, kColours);
        for (int block = 0; block < side * side / 60; ++block) {
            int top = at(random);
            int left = at(random);
            int height = extent(random);
            int width = extent(random);
            auto value = static_cast<uint8_t>(colour(random));
            for (int row = top; row < std::min(side, top + height); ++row) {
                for (int column = left; column < std::min(side, left + width); ++column) {
                    drawing.picture[drawing.IndexOf(row, column)] = value;
                }
            }
        }
        RebuildHints(drawing);
        return drawing;
    }
}

// A picture line logic alone solves: the first seed from `seed` on whose blocks it does.
Drawing SeededDrawing(int side, unsigned seed) {
    for (;; ++seed) {
        Drawing drawing = BlockDrawing(side, seed);
        if (LineLogicSolves(drawing.puzzle)) return drawing;
    }
}

// Percentiles by nearest rank.
struct Spread {
    explicit Spread(std::vector<double> values) : sorted(std::move(values)) {
        std::sort(sorted.begin(), sorted.end());
    }
    double At(double fraction) const {
        if (sorted.empty()) return 0;
        auto rank = static_cast<size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }
    std::string Text() const {
        char text[96];
        std::snprintf(text, sizeof text, "median %6.2f ms  p95 %6.2f ms  max %7.2f ms", At(0.5),
                      At(0.95), sorted.empty() ? 0 : sorted.back());
        return text;
    }
    std::vector<double> sorted;
};

// The spread of one part of each step's times.
template <typename Step, typename Part>
Spread SpreadOf(const std::vector<Step>& steps, Part part) {
    std::vector<double> values;
    for (const Step& step : steps) values.push_back(std::invoke(part, step));
    return Spread(std::move(values));
}

const char* MetOrMissed(bool met) { return met ? "met" : "MISSED"; }

enum class EditKind { Paint, Drag, Fill, Undo, Redo, AddLine, RemoveLine };

const char* NameOf(EditKind kind) {
    constexpr const char* kNames[] = {"paint", "drag", "fill", "undo", "redo", "add", "remove"};
    return kNames[static_cast<int>(kind)];
}

// What one input step cost, from the moment it was sent: its handling, the wait for the grid's
// paint to begin, the paint itself, and the rest of its frame.
struct StepTimes {
    double handling = 0;
    double waiting = 0;
    double painting = 0;
    double restOfFrame = 0;
    double total() const { return handling + waiting + painting + restOfFrame; }
};

// Replays seeded edits on a window and keeps the figures of each.
class EditPlayer {
  public:
    EditPlayer(MainWindow& window, unsigned seed)
        : window_(window),
          runner_(*window.findChild<VerdictRunner*>()),
          paints_(window, window.Grid()),
          random_(seed),
          startWidth_(window.CurrentDrawing().width()),
          startHeight_(window.CurrentDrawing().height()) {
        // The first report of a request shows its verdict; of several pictures a second one their
        // ambiguous squares.
        QObject::connect(&runner_, &VerdictRunner::ready, &window,
                         [this](const VerdictReport& report) {
                             const uint64_t generation = runner_.Generation();
                             if (generation != verdictGeneration_) {
                                 verdictAt_ = Clock::now();
                                 Note("verdict shown");
                                 verdictGeneration_ = generation;
                                 lastReport_ = report;
                             }
                             if (report.ambiguousPending) return;
                             if (lastReport_.ambiguousPending) Note("ambiguous squares shown");
                             lastAt_ = Clock::now();
                             lastGeneration_ = generation;
                         });
    }

    // Plays edits until `count` of them have changed the drawing; false if a paint never came.
    bool Play(int count) {
        // The window shown, and the opened picture's verdict in, before the clock starts.
        RunUntil([this] { return paints_.count > 0 && verdictGeneration_ > 0; }, kVerdictWaitMs);
        stalls_.Start();
        while (edits_ < count) {
            EditKind kind = ChooseKind();
            ++tried_;
            Note(NameOf(kind));
            if (!PlayEdit(kind)) continue;
            ++edits_;
            ++byKind_[kind];
            lastKind_ = kind;
            if (!paintMissing_) WaitForVerdict();
            if (paintMissing_) break;
        }
        stalls_.Stop();
        return !paintMissing_;
    }

    void Print() const {
        std::printf("  edits that changed the drawing %d of %d tried:", edits_, tried_);
        for (const auto& [kind, number] : byKind_) std::printf(" %s %d", NameOf(kind), number);
        std::printf("\n");
        Spread repaint = SpreadOf(steps_, &StepTimes::total);
        std::printf(
            "  input to repainted frame    %s  target p95 <= %.0f ms: %s  (%zu inputs: "
            "each click, each drag's press and moves)\n",
            repaint.Text().c_str(), kRepaintTargetMs,
            MetOrMissed(repaint.At(0.95) <= kRepaintTargetMs), steps_.size());
        const std::pair<const char*, double StepTimes::*> parts[] = {
            {"handling the input", &StepTimes::handling},
            {"waiting for the paint", &StepTimes::waiting},
            {"the grid's paint event", &StepTimes::painting},
            {"the rest of the frame", &StepTimes::restOfFrame},
        };
        for (const auto& [name, part] : parts) {
            std::printf("    %-25s %s\n", name, SpreadOf(steps_, part).Text().c_str());
        }
        PrintVerdicts();
        std::printf(
            "  longest event-loop stall    %7.2f ms (a timer every %d ms)  target <= %.0f "
            "ms: %s  (in it: %s)\n",
            stalls_.longest, kStallTickMs, kStallTargetMs,
            MetOrMissed(stalls_.longest <= kStallTargetMs), InLongestStall().c_str());
    }

  private:
    // What the player did, by the clock, so that the longest stall can be told what it held.
    void Note(const char* what) { notes_.push_back({Clock::now(), what}); }

    // The edit under way as the longest stall began, and what else happened within it.
    std::string InLongestStall() const {
        std::string held;
        for (size_t k = 0; k < notes_.size(); ++k) {
            bool lastBefore = notes_[k].first <= stalls_.longestFrom &&
                              (k + 1 == notes_.size() || notes_[k + 1].first > stalls_.longestFrom);
            bool within =
                notes_[k].first > stalls_.longestFrom && notes_[k].first <= stalls_.longestTo;
            if (!lastBefore && !within) continue;
            held += (held.empty() ? "" : ", ") + std::string(notes_[k].second);
        }
        return held;
    }

    void PrintVerdicts() const {
        for (const auto& [name, times] : verdictTimes_) {
            Spread spread(times);
            std::printf("  edit to verdict, %-10s %s  (%zu edits)", name.c_str(),
                        spread.Text().c_str(), times.size());
            std::optional<double> target;
            if (name == "line") target = kLineVerdictTargetMs;
            if (name == "several" && startWidth_ == 50) target = kSeveralVerdictTargetMs50;
            if (name == "several" && startWidth_ == 100) target = kSeveralVerdictTargetMs100;
            if (target) {
                std::printf("  target p95 <= %.0f ms: %s", *target,
                            MetOrMissed(spread.At(0.95) <= *target));
            }
            std::printf("\n");
        }
        std::printf(
            "  no verdict within %d ms: %d edits whose pictures line logic leaves open, %d "
            "that it solves  target none: %s\n",
            kVerdictWaitMs, verdictsMissing_, lineVerdictsMissing_,
            MetOrMissed(verdictsMissing_ + lineVerdictsMissing_ == 0));
        std::printf(
            "  edit to ambiguous squares outlined, several  %s  (%zu edits; after the verdict, "
            "no target)\n  no ambiguous squares within %d ms of the edit: %d edits\n",
            Spread(squaresTimes_).Text().c_str(), squaresTimes_.size(), kVerdictWaitMs,
            squaresMissing_);
    }

    // Half the undos are redone at once, as when one looks back at a change.
    EditKind ChooseKind() {
        if (lastKind_ == EditKind::Undo && std::bernoulli_distribution(0.5)(random_)) {
            return EditKind::Redo;
        }
        // Weights of paint, drag, fill, undo, redo, add and remove.
        std::discrete_distribution<int> kind({34, 20, 10, 12, 4, 8, 8});
        return static_cast<EditKind>(kind(random_));
    }

    GridSquare AnySquare() {
        const Drawing& drawing = window_.CurrentDrawing();
        return {std::uniform_int_distribution<int>(0, drawing.height() - 1)(random_),
                std::uniform_int_distribution<int>(0, drawing.width() - 1)(random_)};
    }

    // Chooses the colour, or the right button to empty squares.
    Qt::MouseButton ChooseButton() {
        int colour = std::uniform_int_distribution<int>(0, kColours)(random_);
        if (colour == 0) return Qt::RightButton;
        window_.SetCurrentColour(colour);
        return Qt::LeftButton;
    }

    bool PlayEdit(EditKind kind) {
        switch (kind) {
            case EditKind::Paint:
                return Click(AnySquare(), ChooseButton());
            case EditKind::Drag:
                return Drag();
            case EditKind::Fill: {
                window_.SetTool(Tool::Fill);
                bool changed = Click(AnySquare(), ChooseButton());
                window_.SetTool(Tool::Paint);
                return changed;
            }
            case EditKind::Undo:
                return TimedStep([this] { window_.UndoStack().undo(); });
            case EditKind::Redo:
                return TimedStep([this] { window_.UndoStack().redo(); });
            case EditKind::AddLine:
            case EditKind::RemoveLine:
                return GrowOrShrink(kind == EditKind::AddLine ? 1 : -1);
        }
        return false;
    }

    bool GrowOrShrink(int count) {
        auto side = static_cast<Side>(std::uniform_int_distribution<int>(0, 3)(random_));
        bool across = side == Side::Left || side == Side::Right;
        int now = across ? window_.CurrentDrawing().width() : window_.CurrentDrawing().height();
        int start = across ? startWidth_ : startHeight_;
        if (std::abs(now + count - start) > kSideDrift) count = -count;
        return TimedStep([this, side, count] { window_.GrowSide(side, count); });
    }

    bool Click(GridSquare square, Qt::MouseButton button) {
        bool changed = TimedStep([&] { Send(QEvent::MouseButtonPress, square, button, button); });
        Send(QEvent::MouseButtonRelease, square, button, Qt::NoButton);
        return changed;
    }

    // A press, then moves square by square in one of eight directions, then the release.
    bool Drag() {
        Qt::MouseButton button = ChooseButton();
        GridSquare square = AnySquare();
        int rowStep = std::uniform_int_distribution<int>(-1, 1)(random_);
        int columnStep = rowStep == 0 ? 1 - 2 * std::uniform_int_distribution<int>(0, 1)(random_)
                                      : std::uniform_int_distribution<int>(-1, 1)(random_);
        int length = std::uniform_int_distribution<int>(2, 12)(random_);
        bool changed = TimedStep([&] { Send(QEvent::MouseButtonPress, square, button, button); });
        const Drawing& drawing = window_.CurrentDrawing();
        for (int k = 1; k < length; ++k) {
            GridSquare next{square.row + rowStep, square.column + columnStep};
            if (!drawing.Contains(next.row, next.column)) break;
            square = next;
            changed |= TimedStep([&] { Send(QEvent::MouseMove, square, Qt::NoButton, button); });
        }
        Send(QEvent::MouseButtonRelease, square, button, Qt::NoButton);
        return changed;
    }

    void Send(QEvent::Type type, GridSquare square, Qt::MouseButton button, Qt::MouseButtons held) {
        GridView& grid = window_.Grid();
        QPointF at = grid.SquareRect(square).center();
        QMouseEvent event(type, at, grid.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    }

    // Sends one input and, if it changed the drawing, times it up to the end of the grid's
    // repaint; whether it changed the drawing.
    bool TimedStep(const std::function<void()>& input) {
        Drawing before = window_.CurrentDrawing();
        int paints = paints_.count;
        Clock::time_point sent = Clock::now();
        input();
        Clock::time_point handled = Clock::now();
        if (window_.CurrentDrawing() == before) return false;
        generationAtChange_ = runner_.Generation();
        changedAt_ = sent;
        if (!RunUntil([&] { return paints_.count > paints; }, kPaintWaitMs)) {
            std::fprintf(stderr, "hintloom-bench-studio: the grid was not repainted within %d ms\n",
                         kPaintWaitMs);
            paintMissing_ = true;
            return true;
        }
        steps_.push_back({MsBetween(sent, handled), MsBetween(handled, paints_.paintBegan),
                          MsBetween(paints_.paintBegan, paints_.paintEnded),
                          MsBetween(paints_.paintEnded, paints_.frameEnded)});
        return true;
    }

    // Waits for the verdict of the drawing as the edit left it, then for the grid's repaint with
    // its marks, so that the next edit starts from a quiet window.
    void WaitForVerdict() {
        bool shown =
            RunUntil([this] { return verdictGeneration_ > generationAtChange_; }, kVerdictWaitMs);
        if (!shown) {
            ++(LineLogicSolves(window_.CurrentDrawing().puzzle) ? lineVerdictsMissing_
                                                                : verdictsMissing_);
            return;
        }
        verdictTimes_[KindOf(lastReport_)].push_back(MsBetween(changedAt_, verdictAt_));
        if (lastReport_.ambiguousPending) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                changedAt_ + std::chrono::milliseconds(kVerdictWaitMs) - Clock::now());
            if (RunUntil([this] { return lastGeneration_ == verdictGeneration_; },
                         static_cast<int>(std::max<int64_t>(left.count(), 0)))) {
                squaresTimes_.push_back(MsBetween(changedAt_, lastAt_));
            } else {
                ++squaresMissing_;
            }
        }
        // A verdict that changes no mark repaints nothing; one that does is painted now.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(&window_, QEvent::UpdateRequest);
    }

    static std::string KindOf(const VerdictReport& report) {
        if (!report.verdict) return "unchecked";
        switch (*report.verdict) {
            case Verdict::Unique:
                return report.difficulty == Difficulty::Line ? "line" : "deeper";
            case Verdict::Multiple:
                return "several";
            case Verdict::None:
                return "none";
            default:
                return "undecided";
        }
    }

    MainWindow& window_;
    VerdictRunner& runner_;
    FrameWatch paints_;
    StallWatch stalls_;
    std::mt19937 random_;
    int startWidth_;
    int startHeight_;

    int edits_ = 0;
    int tried_ = 0;
    std::map<EditKind, int> byKind_;
    std::vector<StepTimes> steps_;
    bool paintMissing_ = false;
    Clock::time_point changedAt_;
    uint64_t generationAtChange_ = 0;
    Clock::time_point verdictAt_;
    uint64_t verdictGeneration_ = 0;
    VerdictReport lastReport_;  // the first of the latest request
    Clock::time_point lastAt_;  // of the latest request's last report
    uint64_t lastGeneration_ = 0;
    std::vector<double> squaresTimes_;
    int squaresMissing_ = 0;
    std::map<std::string, std::vector<double>> verdictTimes_;
    int verdictsMissing_ = 0;
    int lineVerdictsMissing_ = 0;
    std::vector<std::pair<Clock::time_point, const char*>> notes_;
    EditKind lastKind_ = EditKind::Paint;
};

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// A window of the benchmark's size with `drawing` opened from a description, as a user opens it.
struct OpenWindow {
    OpenWindow(const Drawing& drawing, const QTemporaryDir& home) {
        QString description = QDir(home.path()).filePath(QStringLiteral("bench.txt"));
        SaveDescription(drawing, description.toStdString(), {}, false);
        setup.prompts = &prompts;
        setup.recoveryFolder = QDir(home.path()).filePath(QStringLiteral("recovery"));
        window = std::make_unique<MainWindow>(setup);
        window->resize(kWindowSize);
        window->show();
        opened = window->OpenFile(description);
    }
    QuietPrompts prompts;
    StudioSetup setup;
    std::unique_ptr<MainWindow> window;
    bool opened = false;
};

void SendMouse(GridView& grid, QEvent::Type type, GridSquare square, Qt::MouseButtons held) {
    QPointF at = grid.SquareRect(square).center();
    QMouseEvent event(type, at, grid.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&grid, &event);
}

// Milliseconds from `step` to the end of the frame that repaints the grid after it, and of those
// the step's own.
struct FrameTime {
    double total = kPaintWaitMs;
    double handling = 0;
};

FrameTime TimeToFrame(FrameWatch& frames, const std::function<void()>& step) {
    int before = frames.count;
    Clock::time_point start = Clock::now();
    step();
    FrameTime time{kPaintWaitMs, MsBetween(start, Clock::now())};
    if (RunUntil([&] { return frames.count > before; }, kPaintWaitMs)) {
        time.total = MsBetween(start, frames.frameEnded);
    }
    return time;
}

int MeasureStrokes(int side, int strokes, const QTemporaryDir& home) {
    OpenWindow open(BlockDrawing(side, kSeed), home);
    if (!open.opened) return 1;
    MainWindow& window = *open.window;
    GridView& grid = window.Grid();
    FrameWatch frames(window, grid);
    RunUntil([&] { return frames.count > 0; }, kPaintWaitMs);
    std::printf(
        "Studio, %d x %d, %d colours; %d strokes of %d squares drawn with the mouse where the grid "
        "shows, moves of %d squares each; %d pixels a cell\n",
        side, side, kColours, strokes, kStrokeSquares, kStrokeStep, grid.CellPixels());
    // Strokes where the grid shows, as a user draws them.
    const QRect shown = grid.visibleRegion().boundingRect();
    const GridSquare first = grid.SquareAt(shown.topLeft()).value_or(GridSquare{});
    const GridSquare last =
        grid.SquareAt(shown.bottomRight() - QPoint(1, 1)).value_or(GridSquare{side - 1, side - 1});
    const double before = ResidentMiB();
    std::mt19937 random(kSeed);
    std::vector<double> strokeTimes;
    std::vector<double> moveTimes;  // each move of a stroke, handled
    std::vector<GridSquare> starts;
    for (int k = 0; k < strokes; ++k) {
        window.SetCurrentColour(1 + k % kColours);
        int row = std::uniform_int_distribution<int>(first.row, last.row)(random);
        int from = std::uniform_int_distribution<int>(
            first.column, std::max(first.column, last.column - kStrokeSquares + 1))(random);
        const int steps = window.UndoStack().count();
        const Drawing unstroked = window.CurrentDrawing();
        FrameTime took = TimeToFrame(frames, [&] {
            SendMouse(grid, QEvent::MouseButtonPress, {row, from}, Qt::LeftButton);
            for (int column = from + kStrokeStep; column < from + kStrokeSquares;
                 column += kStrokeStep) {
                const Clock::time_point moved = Clock::now();
                SendMouse(grid, QEvent::MouseMove, {row, column}, Qt::LeftButton);
                moveTimes.push_back(MsBetween(moved, Clock::now()));
            }
            SendMouse(grid, QEvent::MouseMove, {row, from + kStrokeSquares - 1}, Qt::LeftButton);
            SendMouse(grid, QEvent::MouseButtonRelease, {row, from + kStrokeSquares - 1},
                      Qt::NoButton);
        });
        // A stroke over squares of its colour already changes nothing, and repaints nothing.
        if (window.UndoStack().count() > steps) {
            strokeTimes.push_back(took.total);
            // Where the undo of the stroke shows: its first square that changed.
            int changed = from;
            while (window.CurrentDrawing().At(row, changed) == unstroked.At(row, changed)) {
                ++changed;
            }
            starts.push_back({row, changed});
        }
    }
    RunUntil([] { return false; }, 200);
    const double after = ResidentMiB();
    const double picture = static_cast<double>(side) * side / (1024.0 * 1024.0);
    std::printf("  a stroke, press to repainted frame  %s\n", Spread(strokeTimes).Text().c_str());
    std::printf("    a step of it (a move), handled    %s  (%zu moves)\n",
                Spread(moveTimes).Text().c_str(), moveTimes.size());
    std::printf(
        "  memory after the strokes %.1f MiB above the drawing opened (whose squares take %.1f "
        "MiB); the history holds %.1f MiB in %d steps  target <= %.0f MiB: %s\n",
        after - before, picture,
        static_cast<double>(window.Document().HistoryBytes()) / (1024.0 * 1024.0),
        window.UndoStack().count(), kStrokeMemoryTargetMiB,
        MetOrMissed(after - before <= kStrokeMemoryTargetMiB));
    // Each from a quiet window, so that the frame timed is the undo's, not a verdict's that
    // happened to land in it; at the zoom that fits the sheet, then at the zoom a sheet opens at.
    auto* area = window.findChild<QScrollArea*>();
    auto quietly = [&](void (QUndoStack::*step)(), GridSquare stroke) {
        QPoint at = grid.SquareRect(stroke).center();
        area->ensureVisible(at.x(), at.y());
        RunUntil([&] { return !window.Document().VerdictPending(); }, kQuietWaitMs);
        RunUntil([] { return false; }, kStallTickMs * 5);
        return TimeToFrame(frames, [&] { (window.UndoStack().*step)(); });
    };
    for (int pixels : {grid.CellPixels(), kOpeningCellPixels}) {
        grid.SetCellPixels(pixels);
        std::vector<FrameTime> undos;
        std::vector<FrameTime> redos;
        for (size_t k = 0; k < kTimedUndos; ++k) {
            undos.push_back(quietly(&QUndoStack::undo, starts[starts.size() - 1 - k]));
        }
        for (size_t k = 0; k < kTimedUndos; ++k) {
            redos.push_back(quietly(&QUndoStack::redo, starts[starts.size() - kTimedUndos + k]));
        }
        for (const auto& [name, times] : {std::pair{"undo", &undos}, std::pair{"redo", &redos}}) {
            Spread spread = SpreadOf(*times, &FrameTime::total);
            std::printf(
                "  %s of a stroke to repainted frame, %2d pixels a cell  %s  target p95 <= %.0f "
                "ms: %s\n    of it the %s itself               %s\n",
                name, pixels, spread.Text().c_str(), kUndoTargetMs,
                MetOrMissed(spread.At(0.95) <= kUndoTargetMs), name,
                SpreadOf(*times, &FrameTime::handling).Text().c_str());
        }
    }
    std::printf("  peak memory %.0f MiB\n", PeakMiB());
    return 0;
}

int Measure(int side, int edits, const QTemporaryDir& home) {
    OpenWindow open(SeededDrawing(side, kSeed), home);
    if (!open.opened) return 1;
    MainWindow& window = *open.window;
    EditPlayer player(window, kSeed);
    const GridView& grid = window.Grid();
    QRect shown = grid.visibleRegion().boundingRect();
    std::printf(
        "Studio, %d x %d, %d colours, line-solvable at the start; %d seeded edits in "
        "the window (off screen), each followed by its repaint and its verdict\n",
        side, side, kColours, edits);
    std::printf("  window %d x %d pixels; %d x %d of the grid's %d x %d show at %d pixels a cell\n",
                window.width(), window.height(), shown.width(), shown.height(), grid.width(),
                grid.height(), grid.CellPixels());
    bool painted = player.Play(edits);
    player.Print();
    std::printf("  peak memory %.0f MiB\n", PeakMiB());
    return painted ? 0 : 1;
}

}  // namespace
}  // namespace hintloom

int main(int argc, char** argv) {
    const bool strokes = argc > 1 && std::strcmp(argv[1], "strokes") == 0;
    const int first = strokes ? 2 : 1;
    int side = argc > first ? std::atoi(argv[first]) : 0;
    int edits = argc > first + 1 ? std::atoi(argv[first + 1])
                                 : (strokes ? hintloom::kDefaultStrokes : hintloom::kDefaultEdits);
    if (side < 2 || edits < 1 || (strokes && side < hintloom::kStrokeSquares)) {
        std::fprintf(stderr,
                     "usage: hintloom-bench-studio SIDE [EDITS]\n"
                     "       hintloom-bench-studio strokes SIDE [STROKES]  (SIDE >= %d)\n",
                     hintloom::kStrokeSquares);
        return 2;
    }
    // Off screen, with settings and recovery copies in a folder of the run's own.
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    QApplication application(argc, argv);
    return strokes ? hintloom::MeasureStrokes(side, edits, home)
                   : hintloom::Measure(side, edits, home);
}
