#include "studio/verdict.h"

#include <new>

#include "conversion/totals_check.h"
#include "solver/contradiction.h"
#include "workbench/ambiguity.h"
#include "workbench/check_report.h"
#include "workbench/render_grids.h"

namespace hintloom {

namespace {

SolveResult NoPictureFor(std::vector<LineProblem> problems) {
    SolveResult solved;
    solved.verdict = Verdict::None;
    solved.problems = std::move(problems);
    return solved;
}

VerdictReport CheckInMemory(const Puzzle& puzzle, const AbortHook& abort) {
    const std::string& input = puzzle.source;
    CheckOutcome outcome;
    outcome.input = input;
    ConversionReport report{input, {}, TotalsMismatches(CountSquares(puzzle), puzzle)};
    outcome.checked = CheckedPuzzle{puzzle, std::move(report), {}};
    outcome.problems = ProblemsOf(*outcome.checked);
    SolveOptions options;
    outcome.timeLimit = static_cast<double>(options.timeLimit.count()) / 1000;
    options.abort = abort;
    VerdictReport verdict;
    if (!HasError(outcome.problems)) {
        SolvedPuzzle solved = SolveWithAmbiguity(puzzle, options);
        if (solved.ambiguous) verdict.marks.ambiguous = OutlinedSquares(puzzle, *solved.ambiguous);
        outcome.solved = std::move(solved.solved);
        outcome.ambiguous = std::move(solved.ambiguous);
        verdict.verdict = outcome.solved->verdict;
        verdict.difficulty = outcome.solved->difficulty;
        verdict.marks.highlighted = ContradictingLines(*outcome.solved);
        if (outcome.solved->verdict == Verdict::None) {
            outcome.contradiction = FindContradiction(puzzle, options);
            if (outcome.contradiction) {
                std::vector<SheetLine> contradicting = MarkedLines(*outcome.contradiction);
                verdict.marks.highlighted.insert(verdict.marks.highlighted.end(),
                                                 contradicting.begin(), contradicting.end());
            }
        }
        LineLogicGrid lines = ApplyLineLogic(puzzle, options);
        for (Domain domain : lines.domains) verdict.marks.open.push_back(!IsDecided(domain));
    } else {
        verdict.verdict = Verdict::None;
        verdict.marks.highlighted = ContradictingLines(NoPictureFor(FitProblems(puzzle)));
    }
    verdict.text = OutcomeText(outcome, false);
    return verdict;
}

}  // namespace

VerdictReport CheckHints(const Puzzle& puzzle, const AbortHook& abort) {
    try {
        return CheckInMemory(puzzle, abort);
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
    job_.Start<VerdictReport>(
        [verdict = verdict_, puzzle](const AbortHook& abort) { return verdict(puzzle, abort); },
        [this](const VerdictReport& report) { emit ready(report); });
}

}  // namespace hintloom
