#include <chrono>
#include <mutex>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/reports.h"
#include "workbench/check_puzzle.h"
#include "workbench/check_summary.h"
#include "workbench/input_by_content.h"

namespace hintloom {

namespace {

class CheckCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_,
                  "descriptions, .tsq puzzle files, .non, XML or .g files, or pictures");
        command.add_flag("--no-solve", noSolve_,
                         "check the totals and that every line's runs fit, without solving");
        command.add_flag("--solution", solution_,
                         "print the picture (both, when there are two) and its colours");
        command.add_flag("--json", json_, "print one JSON object for each input instead");
        command.add_flag("--no-ambiguous", noAmbiguous_,
                         "give the verdict alone, without finding which squares are ambiguous");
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
                checked = ReadByContent(input, PuzzleFileColours::NamedByRgb);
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

    InputReport CheckOne(const std::string& input) {
        CheckOutcome outcome = Outcome(input);
        {
            std::lock_guard lock(summaryMutex_);
            summary_.Add(outcome);
        }
        InputReport report;
        report.succeeded = outcome.checked.has_value();
        report.failed = !Passes(outcome, strict_);
        if (json_) {
            report.out = OutcomeJson(outcome);
        } else if (outcome.checked) {
            report.out = OutcomeText(outcome, solution_);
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
    bool json_ = false;
    double timeLimit_ = kDefaultTimeLimit;
    bool strict_ = false;
    std::mutex summaryMutex_;
    CheckSummary summary_;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() { return std::make_unique<CheckCommand>(); }

}  // namespace hintloom
