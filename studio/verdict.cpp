#include "studio/verdict.h"

#include <new>

#include "workbench/check_puzzle.h"
#include "workbench/render_grids.h"

namespace hintloom {

namespace {

VerdictReport ReportOf(const CheckOutcome& outcome) {
    const Puzzle& puzzle = outcome.checked->puzzle;
    const SolveResult solved = SolvedOrNone(outcome);
    VerdictReport verdict;
    verdict.text = OutcomeText(outcome, false);
    verdict.verdict = solved.verdict;
    verdict.difficulty = solved.difficulty;
    verdict.marks.highlighted = ContradictingLines(solved);
    if (outcome.contradiction) {
        std::vector<SheetLine> contradicting = MarkedLines(*outcome.contradiction);
        verdict.marks.highlighted.insert(verdict.marks.highlighted.end(), contradicting.begin(),
                                         contradicting.end());
        verdict.contradiction = {*outcome.contradiction, puzzle.columns, puzzle.rows};
    }
    if (outcome.ambiguous) verdict.marks.ambiguous = OutlinedSquares(puzzle, *outcome.ambiguous);
    // Where an error ruled the solve out, the error is what to mend, not the open squares.
    if (!outcome.solved) return verdict;
    for (Domain domain : outcome.lineLogic->domains)
        verdict.marks.open.push_back(!IsDecided(domain));
    return verdict;
}

VerdictReport CheckInMemory(const Puzzle& puzzle, const AbortHook& abort,
                            const EarlyReport& early) {
    // One picture has no squares to look for; several may take longer than the verdict did.
    std::function<void(const CheckOutcome&)> beforeAmbiguous =
        [&early](const CheckOutcome& outcome) {
            if (!early || outcome.solved->verdict != Verdict::Multiple) return;
            VerdictReport report = ReportOf(outcome);
            report.ambiguousPending = true;
            report.text += outcome.input + ": finding the ambiguous squares…\n";
            early(report);
        };
    return ReportOf(
        CheckPuzzle(CheckedHints(puzzle),
                    {.abort = abort, .beforeAmbiguous = beforeAmbiguous, .lineLogic = true}));
}

}  // namespace

VerdictReport CheckHints(const Puzzle& puzzle, const AbortHook& abort, const EarlyReport& early) {
    try {
        return CheckInMemory(puzzle, abort, early);
    } catch (const std::bad_alloc&) {
        // From line logic or a report, where the solve would have said so itself.
        VerdictReport verdict;
        verdict.verdict = Verdict::Undecided;
        verdict.text = puzzle.source + ": " + kOutOfMemory + "\n";
        return verdict;
    }
}

std::vector<SheetLine> ContradictingLines(const SolveResult& solved) {
    std::vector<SheetLine> lines;
    for (const LineProblem& problem : solved.problems)
        lines.push_back({problem.axis, problem.index - 1});
    return lines;
}

VerdictRunner::VerdictRunner(VerdictFunction verdict, QObject* parent)
    : QObject(parent), verdict_(std::move(verdict)) {
    connect(&job_, &LatestJob::busyChanged, this, &VerdictRunner::busyChanged);
}

void VerdictRunner::Request(const Puzzle& puzzle) {
    // The flag that cancels a request is set on this thread, as the early report is taken here:
    // one not cancelled by then is of the latest request, whose last report is not out yet.
    auto early = [this](const AbortHook& abort, const VerdictReport& report) {
        QMetaObject::invokeMethod(
            this,
            [this, abort, report] {
                if (!abort()) emit ready(report);
            },
            Qt::QueuedConnection);
    };
    job_.Start<VerdictReport>(
        [verdict = verdict_, puzzle, early](const AbortHook& abort) {
            return verdict(puzzle, abort,
                           [&](const VerdictReport& report) { early(abort, report); });
        },
        [this](const VerdictReport& report) { emit ready(report); });
}

}  // namespace hintloom
