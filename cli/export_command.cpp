#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/output_folder.h"
#include "cli/output_plan.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "workbench/formats.h"
#include "workbench/input_by_content.h"

namespace hintloom {

namespace {

class ExportCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, kInputsByContent);
        command.add_option("--to", format_, "the format to write")
            ->check(CLI::IsMember(ExportFormatNames()))
            ->required();
        command
            .add_option("--dialect", dialect_,
                        "the dialect to write, where a format has more than one (nonny: --to non "
                        "with its colours as Nonny writes and reads them)")
            ->check(CLI::IsMember(ExportDialectNames()));
        command.add_option("-o,--output", output_,
                           "the file to write, for a single INPUT ('-' writes standard output; "
                           "default: INPUT with the format's extension)");
        AddOutputFolder(command, folder_, "each file");
        timeLimitOption_ = AddTimeLimit(command, timeLimit_,
                                        "seconds to solve each input at most, for a format that "
                                        "holds the picture (char-grid, png)");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        std::string problem = !output_.empty() && folder_.given()
                                  ? kBothOutputOptions
                                  : OneOutputProblem(options_.inputs, !output_.empty(), "file");
        if (problem.empty()) problem = OutputFolderUsageProblem(folder_, options_.inputs);
        if (problem.empty() && !dialect_.empty() &&
            DialectNamed(ExportFormatNamed(format_), dialect_) == nullptr) {
            problem = "--dialect " + dialect_ + " is no dialect of --to " + format_;
        }
        if (problem.empty() && timeLimitOption_->count() && !ExportFormatNamed(format_).solves()) {
            problem = "--time-limit bounds the solving that char-grid, png or html asks for; " +
                      format_ + " writes the hints as they are";
        }
        if (!problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        std::vector<PlannedInput> plan;
        for (const std::string& input : options_.inputs) plan.push_back({input, {OutputOf(input)}});
        if (RefuseClashingOutputs(plan, err)) return kExitFailed;
        return RunEachInput(
            options_.inputs, options_.jobs,
            [&](const std::string& input) { return ExportOne(input); }, out, err,
            options_.ShowsProgress());
    }

  private:
    std::string OutputOf(const std::string& input) const {
        if (!output_.empty()) return output_;
        const char* extension = ExportFormatNamed(format_).extension;
        std::filesystem::path name = std::filesystem::path(input).filename();
        return (FolderFor(folder_, input) / name.replace_extension(extension)).string();
    }

    InputReport ExportOne(const std::string& input) const {
        return Guarded(input, [&](InputReport& report) {
            const ExportFormat& format = ExportFormatNamed(format_);
            std::string output = OutputOf(input);
            RefuseToOverwriteInput(output, IdentityOfInput(input));
            CheckedPuzzle checked = ReadByContent(input, PuzzleFileColours::Unnamed, kCliRemedies);
            report.err += ConversionWarnings(input, checked.report);
            const ExportDialect* dialect = DialectNamed(format, dialect_);
            std::string text =
                dialect != nullptr
                    ? dialect->write(checked.puzzle)
                    : WriteExport(format, checked.puzzle, AsSolveTime(timeLimit_), kCliRemedies);
            WriteOutput(MakeFolderFor(folder_, output), format.what, text, report);
        });
    }

    InputOptions options_;
    std::string format_;
    std::string dialect_;
    std::string output_;
    OutputFolder folder_;
    double timeLimit_ = kDefaultTimeLimit;
    CLI::Option* timeLimitOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeExportCommand() { return std::make_unique<ExportCommand>(); }

}  // namespace hintloom
