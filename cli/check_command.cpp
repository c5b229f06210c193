#include <chrono>
#include <mutex>
#include <new>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/reports.h"
#include "workbench/check_puzzle.h"
#include "workbench/check_summary.h"
#include "workbench/hint_mend_report.h"
#include "workbench/input_by_content.h"

namespace hintloom {

namespace {

class CheckCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, kInputsByContent);
        command.add_flag("--no-solve", noSolve_,
                         "check the totals and that every line's runs fit, without solving");
        command.add_flag("--solution", solution_,
                         "print the picture (both, when there are two) and its colours");
        command.add_flag("--json", json_, "print one JSON object for each input instead");
        command.add_flag("--no-ambiguous", noAmbiguous_,
                         "give the verdict alone, without finding which squares are ambiguous");
        command.add_flag("--mend", mend_,
                         "for hints that give no picture, name the edit of one hint line that "
                         "mends them best");
        AddTimeLimit(command, timeLimit_, "seconds to solve each input at most");
        command.add_flag("--strict", strict_, "fail on any warning");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        auto start = std::chrono::steady_clock::now();
        int status = RunEachInput(
            options_.inputs, options_.jobs,
            [&](const std::string& input) { return CheckOne(input); }, out, err,
            options_.ShowsProgress());
        if (options_.inputs.size() >= 2) {
            summary_.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out << (json_ ? SummaryJson(summary_) : SummaryText(summary_));
        }
        return status;
    }

  private:
    CheckOutcome Outcome(const std::string& input) const {
        auto start = std::chrono::steady_clock::now();
        CheckOutcome outcome;
        std::optional<CheckedPuzzle> checked;
        InputReport read = Guarded(input, [&](InputReport&) {
            try {
                checked = ReadByContent(input, PuzzleFileColours::NamedByRgb, kCliRemedies);
            } catch (const DescriptionFailure& failure) {
                // Kept apart from the failure's line, which JSON gives as the error.
                outcome.problems = WarningProblems(failure.earlierWarnings());
                outcome.warningLinesBeforeError =
                    EarlierWarningLines(failure, std::string(kProgram) + ": ");
                throw Failure(failure);
            }
        });
        if (read.succeeded) {
            outcome = CheckPuzzle(std::move(*checked),
                                  {.timeLimit = std::chrono::duration<double>(timeLimit_),
                                   .solve = !noSolve_,
                                   .findAmbiguous = !noAmbiguous_,
                                   .remedies = kCliRemedies});
        } else {
            outcome.error = read.err.substr(0, read.err.size() - 1);
        }
        outcome.input = ShownName(input);
        outcome.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return outcome;
    }

    static SolveResult NoPicture() {
        SolveResult none;
        none.verdict = Verdict::None;
        return none;
    }

    // The likeliest slip, when there is no picture; the time it has is the input's own.
    CheckMend SearchMend(const CheckOutcome& outcome) const {
        // Lines that cannot fit and totals that differ rule out a picture before any solve.
        const bool none = outcome.solved ? outcome.solved->verdict == Verdict::None
                                         : outcome.checked && HasError(outcome.problems);
        if (!none) return {};
        const unsigned jobs = options_.inputs.size() == 1 ? options_.jobs : 1;
        const SuggestOptions options{
            .most = 1,
            .jobs = jobs,
            .timeLimit = AsSolveTime(timeLimit_),
            .contradiction = outcome.contradiction ? &*outcome.contradiction : nullptr};
        const Puzzle& puzzle = outcome.checked->puzzle;
        try {
            return {.sought = true,
                    .mends = MendHints(puzzle, outcome.solved.value_or(NoPicture()), options)};
        } catch (const std::bad_alloc&) {
            return {.sought = true, .mends = std::nullopt};
        }
    }

    InputReport CheckOne(const std::string& input) {
        CheckOutcome outcome = Outcome(input);
        {
            std::lock_guard lock(summaryMutex_);
            summary_.Add(outcome);
        }
        InputReport report;
        report.succeeded = outcome.checked.has_value();
        report.failed = !Passes(outcome, strict_);
        const std::optional<CheckMend> mend =
            mend_ ? std::optional(SearchMend(outcome)) : std::nullopt;
        if (json_) {
            report.out = OutcomeJson(outcome, mend ? &*mend : nullptr);
        } else if (outcome.checked) {
            report.out = OutcomeText(outcome, solution_) +
                         (mend ? LikeliestSlipLine(outcome.input, outcome.checked->puzzle, *mend,
                                                   kCliRemedies)
                               : "");
        } else {
            report.err = outcome.warningLinesBeforeError + outcome.error + "\n";
        }
        if (strict_ && outcome.checked && !outcome.checked->report.warnings.empty()) {
            report.err += StrictFailureLine(input, outcome.checked->report);
        }
        return report;
    }

    InputOptions options_;
    bool noSolve_ = false;
    bool noAmbiguous_ = false;
    bool solution_ = false;
    bool mend_ = false;
    bool json_ = false;
    double timeLimit_ = kDefaultTimeLimit;
    bool strict_ = false;
    std::mutex summaryMutex_;
    CheckSummary summary_;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() { return std::make_unique<CheckCommand>(); }

}  // namespace hintloom
