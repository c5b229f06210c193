#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/ordered_jobs.h"
#include "cli/reports.h"
#include "conversion/write_it.h"

namespace hintloom {

namespace {

class CheckCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_);
        command.add_flag("--strict", strict_, "fail on any warning");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        int status = kExitOk;
        // A check holds no file open, so any number of results may wait.
        RunOrderedJobs<InputReport>(
            options_.inputs.size(), options_.jobs, options_.inputs.size(),
            [&](size_t i) { return CheckOne(options_.inputs[i]); },
            [&](InputReport& report) { Print(report, true, status, out, err); });
        return status;
    }

  private:
    InputReport CheckOne(const std::string& input) const {
        return Guarded(input, [&](InputReport& report) {
            ConversionReport found = CheckIt(OpenDescription(input));
            report.consistent = found.mismatches.empty();
            report.out = WarningLines(found, "") + input +
                         (report.consistent ? ": the column and row hints agree\n"
                                            : ": the column and row hints disagree\n" +
                                                  MismatchText(found.mismatches));
            if (strict_ && !found.warnings.empty()) {
                report.err += StrictFailureLine(input, found);
                report.failed = true;
            }
        });
    }

    InputOptions options_;
    bool strict_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() { return std::make_unique<CheckCommand>(); }

}  // namespace hintloom
