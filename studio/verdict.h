#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/render.h"
#include "solver/solver.h"
#include "studio/grid_marks.h"
#include "studio/latest_job.h"
#include "workbench/check_report.h"

namespace hintloom {

// Lines found to contradict each other, and the hints they were found in, so that work that
// follows the verdict can tell whether they are still the drawing's.
struct FoundContradiction {
    Contradiction lines;
    std::vector<HintLine> columns;
    std::vector<HintLine> rows;
};

// What the hints of a drawing give, as the window shows it.
struct VerdictReport {
    std::optional<Verdict> verdict;  // none when the hints could not be checked at all
    std::optional<Difficulty> difficulty;
    std::string text;  // what `hintloom-cli check` prints for the saved drawing
    GridMarks marks;
    // Shown before the squares two pictures differ in are found, which a later report of the
    // same request brings; the text says so in place of them.
    bool ambiguousPending = false;
    std::optional<FoundContradiction> contradiction;  // for hints that give no picture
};

// Takes a report shown before the last, from the thread at work.
using EarlyReport = std::function<void(const VerdictReport&)>;
using VerdictFunction =
    std::function<VerdictReport(const Puzzle&, const AbortHook&, const EarlyReport&)>;

// The hints checked as check checks them, named by the puzzle's source in the text, with the
// squares line logic leaves open, the squares two pictures differ in and the lines that
// contradict. Memory that runs out makes it undecided, and says so. Of several pictures, the
// verdict goes to `early` before the squares they differ in are looked for.
VerdictReport CheckHints(const Puzzle& puzzle, const AbortHook& abort,
                         const EarlyReport& early = {});

// The lines whose runs cannot fit, which the sheet highlights as it does the lines that
// contradict each other.
std::vector<SheetLine> ContradictingLines(const SolveResult& solved);

// Runs the verdict of the latest hints in a worker thread. A new request cancels the one before
// it, and a result that is not the latest request's is dropped, never reported; an early report
// of the latest comes before its last, and the request is busy until that one.
class VerdictRunner : public QObject {
    Q_OBJECT

  public:
    explicit VerdictRunner(VerdictFunction verdict, QObject* parent = nullptr);

    void Request(const Puzzle& puzzle);
    // Drops the request in flight, if any, as a new one would.
    void Cancel() { job_.Cancel(); }
    // Stops the request in flight, if any, for a newer one to come.
    void Stop() { job_.Stop(); }
    bool Busy() const { return job_.Busy(); }
    uint64_t Generation() const { return job_.Generation(); }

  signals:
    void ready(const hintloom::VerdictReport& report);
    void busyChanged(bool busy);

  private:
    VerdictFunction verdict_;
    LatestJob job_;
};

}  // namespace hintloom
