#include <algorithm>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/output_folder.h"
#include "cli/output_plan.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "cli/staged_inputs.h"
#include "conversion/write_it.h"
#include "workbench/formats.h"
#include "workbench/input_by_content.h"

namespace hintloom {

namespace {

// For a source that failed to read as a description: a Failure naming the format it is in and the
// command that reads it, when it is a puzzle file or a file import reads. Returns when it is none.
void RefuseAnotherFormat(const TextSource& source) {
    const OtherFormat other = OtherFormatOf(source);
    if (other.puzzleFile) {
        throw Failure(source.name(),
                      "is a .tsq puzzle file already; hintloom-cli export --to "
                      "description turns it back into a description");
    }
    if (other.imported != nullptr) {
        throw Failure(source.name(),
                      "is " + FileOfFormat(*other.imported) + "; hintloom-cli import reads it");
    }
}

}  // namespace

namespace {

class ConvertCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, "description files");
        command.add_option(
            "-o,--output", output_,
            "the puzzle file to write, for a single INPUT ('-' writes standard output)");
        AddOutputFolder(command, folder_, "each puzzle file");
        command.add_flag("--strict", strict_,
                         "fail, writing nothing, on any warning or totals that disagree");
        command
            .add_option("--encoding", encoding_,
                        "the text of TITLE and NUMBER: windows-1252 writes its bytes as they "
                        "stand, utf-8 converts it to the Windows-1252 the game shows")
            ->check(CLI::IsMember({"windows-1252", "utf-8"}))
            ->capture_default_str();
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (std::string problem = UsageProblem(); !problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        std::vector<PlannedInput> plan;
        for (const std::string& input : options_.inputs) plan.push_back({input, {OutputOf(input)}});
        if (RefuseClashingOutputs(plan, err)) return kExitFailed;
        return RunStagedInputs(
            options_.inputs, options_.jobs,
            [&](const std::string& input) { return ConvertOne(input); }, out, err,
            options_.ShowsProgress());
    }

  private:
    // Mistakes in the arguments that the parser cannot see; empty when there are none.
    std::string UsageProblem() const {
        const std::vector<std::string>& inputs = options_.inputs;
        bool readsStandardInput = std::ranges::count(inputs, kStandardInput) > 0;
        if (!output_.empty() && inputs.size() > 1) {
            return "-o names one puzzle file, but " + std::to_string(inputs.size()) +
                   " inputs were given; leave -o out to write each beside its description";
        }
        if (readsStandardInput && inputs.size() > 1) {
            return "'-' (standard input) can only be converted on its own";
        }
        if (readsStandardInput && output_.empty()) {
            return "reading standard input needs -o OUTPUT to name the puzzle file";
        }
        if (!output_.empty() && folder_.given()) return kBothOutputOptions;
        return OutputFolderUsageProblem(folder_, inputs);
    }

    std::string OutputOf(const std::string& input) const {
        if (!output_.empty()) return output_;
        return (FolderFor(folder_, input) / ProposedOutputPath(input).filename()).string();
    }

    StagedInput ConvertOne(const std::string& input) const {
        StagedInput converted{input, {}, {}};
        converted.report = Guarded(input, [&](InputReport& report) {
            std::string output = OutputOf(input);
            ConversionOptions options;
            if (encoding_ == "utf-8") options.encoding = TextEncoding::Utf8;
            TextSource source = OpenDescription(input);
            OutputTarget target = MakeFolderFor(folder_, output);
            std::optional<StagedConversion> staged;
            std::optional<EncodedConversion> encoded;
            try {
                if (output == kStandardOutput) {
                    encoded = ConvertInMemory(source, options);
                } else {
                    staged = StageConversion(source, target, options);
                }
            } catch (const Failure&) {
                RefuseAnotherFormat(source);
                throw;
            }
            const ConversionReport& found = staged ? staged->report : encoded->report;
            report.err += ConversionWarnings(input, found);
            if (strict_ && FailsStrictly(found)) {
                report.err += StrictFailureLine(input, found);
                report.failed = true;
                return;
            }
            // Last, so that a report that failed to be made leaves no file to put in place.
            if (staged) converted.files.push_back(std::move(staged->file));
            if (encoded) report.out = std::move(encoded->bytes);
        });
        return converted;
    }

    InputOptions options_;
    std::string output_;
    OutputFolder folder_;
    bool strict_ = false;
    std::string encoding_ = "windows-1252";
};

}  // namespace

std::unique_ptr<Command> MakeConvertCommand() { return std::make_unique<ConvertCommand>(); }

}  // namespace hintloom
