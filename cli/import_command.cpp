#include "base/file_identity.h"
#include "base/safe_file.h"
#include "cli/check_input.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/reports.h"
#include "formats/description/writer.h"
#include "formats/non/non_reader.h"
#include "formats/tsq/decoder.h"

namespace hintloom {

namespace {

// NAME.txt for a file of one puzzle; NAME-1.txt, NAME-2.txt... for one of several.
std::filesystem::path OutputFor(const std::filesystem::path& input, size_t index, size_t count,
                                const std::string& folder) {
    std::string stem = input.stem().string() + (count > 1 ? "-" + std::to_string(index + 1) : "");
    std::filesystem::path beside =
        folder.empty() ? input.parent_path() : std::filesystem::path(folder);
    return beside / (stem + ".txt");
}

[[noreturn]] void RefusePuzzleFile(const std::string& input) {
    throw Failure(input, "is a .tsq puzzle file; export --to description reads it");
}

class ImportCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, ".non files");
        command.add_option("-o,--output", output_,
                           "the description to write, for a single INPUT of one puzzle");
        command.add_option("--output-dir", folder_,
                           "the folder to write each description in (default: beside its INPUT)");
        command.add_option("--from", format_, "the format of the inputs")
            ->check(CLI::IsMember({"non", "auto"}))
            ->capture_default_str();
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (!output_.empty() && options_.inputs.size() > 1) {
            err << ErrorLine("-o names one description, but " +
                             std::to_string(options_.inputs.size()) + " inputs were given");
            return kExitUsage;
        }
        if (std::ranges::count(options_.inputs, kStandardInput) > 0 && output_.empty()) {
            err << ErrorLine("reading standard input needs -o OUTPUT to name the description");
            return kExitUsage;
        }
        return RunEachInput(
            options_.inputs, options_.jobs,
            [&](const std::string& input) { return ImportOne(input); }, out, err);
    }

  private:
    InputReport ImportOne(const std::string& input) const {
        return Guarded(input, [&](InputReport& report) {
            // Told by content before the file is read as text, which a large one would not be.
            bool standardInput = input == kStandardInput;
            if (!standardInput && StartsAsPuzzleFile(input)) RefusePuzzleFile(input);
            DescriptionSource source = OpenDescription(input);
            if (standardInput && StartsLikePuzzleFile(source.text())) RefusePuzzleFile(input);
            std::vector<ImportedPuzzle> puzzles = ReadNonFile(source);
            if (!output_.empty() && puzzles.size() > 1) {
                throw Failure(input, "holds " + std::to_string(puzzles.size()) +
                                         " puzzles, so -o cannot name their descriptions");
            }
            // Every description is made before any is written: a failure writes nothing.
            std::vector<std::pair<std::filesystem::path, std::string>> outputs;
            for (size_t k = 0; k < puzzles.size(); ++k) {
                std::filesystem::path output = output_.empty()
                                                   ? OutputFor(input, k, puzzles.size(), folder_)
                                                   : std::filesystem::path(output_);
                if (LeadsTo(output, source.identity())) {
                    throw Failure(output.string(),
                                  "is the input itself; choose another name with -o OUTPUT");
                }
                outputs.emplace_back(output, DescriptionText(puzzles[k].puzzle));
                for (const ImportWarning& warning : puzzles[k].warnings) {
                    report.err +=
                        ErrorLine(LocatedLine(input, warning.line, "warning: " + warning.message));
                }
            }
            for (const auto& [output, text] : outputs) {
                ReplaceFile(output, "a description",
                            [&](ByteSink& sink) { sink.Write(text.data(), text.size()); });
            }
        });
    }

    InputOptions options_;
    std::string output_;
    std::string folder_;
    std::string format_ = "auto";
};

}  // namespace

std::unique_ptr<Command> MakeImportCommand() { return std::make_unique<ImportCommand>(); }

}  // namespace hintloom
