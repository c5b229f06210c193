#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/solver.h"
#include "studio/grid_marks.h"

namespace hintloom {

// What the hints of a drawing give, as the window shows it.
struct VerdictReport {
    std::optional<Verdict> verdict;  // none when the hints could not be checked at all
    std::optional<Difficulty> difficulty;
    std::string text;  // what `hintloom-cli check` prints for the saved drawing
    GridMarks marks;
};

// Stops the solve once it returns true.
using AbortHook = std::function<bool()>;
using VerdictFunction = std::function<VerdictReport(const Puzzle&, const AbortHook&)>;

// The hints checked as check checks them, named by the puzzle's source in the text, with the
// squares line logic leaves open, the squares two pictures differ in and the lines that
// contradict.
VerdictReport CheckHints(const Puzzle& puzzle, const AbortHook& abort);

// The squares in which the pictures found differ, for a verdict of several pictures: what both the
// opening of a file and the live verdict outline.
std::vector<bool> AmbiguousSquares(const SolveResult& solved);

// The lines that show there is no picture, which the sheet highlights: those whose runs cannot
// fit.
std::vector<ClueLine> ContradictingLines(const SolveResult& solved);

// Runs the verdict of the latest hints in a worker thread. A new request cancels the one before
// it, and a result that is not the latest request's is dropped, never reported.
class VerdictRunner : public QObject {
    Q_OBJECT

  public:
    explicit VerdictRunner(VerdictFunction verdict, QObject* parent = nullptr);
    ~VerdictRunner() override;

    void Request(const Puzzle& puzzle);
    // Drops the request in flight, if any, as a new one would.
    void Cancel();
    bool Busy() const { return pending_ != nullptr; }
    uint64_t Generation() const { return generation_; }

  signals:
    void ready(const hintloom::VerdictReport& report);
    void busyChanged(bool busy);

  private:
    void Finished(QFutureWatcher<VerdictReport>* watcher, uint64_t generation);

    VerdictFunction verdict_;
    QThreadPool pool_;
    uint64_t generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QFutureWatcher<VerdictReport>* pending_ = nullptr;
};

}  // namespace hintloom
