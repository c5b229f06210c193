#include <algorithm>

#include "base/line_reader.h"
#include "base/text.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "formats/description/writer.h"
#include "formats/tsq/decoder.h"
#include "workbench/formats.h"
#include "workbench/input_by_content.h"

namespace hintloom {

namespace {

// NAME.txt for a file of one puzzle; NAME-1.txt, NAME-2.txt... for one of several.
std::string OutputFor(const std::filesystem::path& input, size_t index, size_t count,
                      const std::string& folder) {
    std::string stem = input.stem().string() + (count > 1 ? "-" + std::to_string(index + 1) : "");
    std::filesystem::path beside =
        folder.empty() ? input.parent_path() : std::filesystem::path(folder);
    return (beside / (stem + ".txt")).string();
}

[[noreturn]] void RefusePuzzleFile(const std::string& input) {
    throw Failure(ShownName(input), "is a .tsq puzzle file; export --to description reads it");
}

// The first line that defines a colour as a description does, with a comma after the code
// (`COLOUR R, 0xE63946`); the .non form has none (`color r #E63946`). 0 when there is none.
int DescriptionColourLine(const DescriptionSource& source) {
    DescriptionLineReader reader(source);
    while (!reader.AtEnd()) {
        std::string line = AsciiLowerCase(Trim(reader.ReadLine()));
        if ((line.starts_with("colour ") || line.starts_with("color ")) &&
            line.find(',') != std::string::npos) {
            return reader.LineNumber();
        }
    }
    return 0;
}

// A description given to import fails as .non; saying what it is helps more than the line.
std::vector<ImportedPuzzle> ReadNamingADescription(const ImportFormat& format,
                                                   const DescriptionSource& source) {
    try {
        return format.read(source);
    } catch (const Failure&) {
        int line = DescriptionColourLine(source);
        if (std::string(format.name) != "non" || line == 0) throw;
        throw Failure(source.name(), line,
                      "this colour line is a description's, so the file is a description "
                      "already; convert reads it as it is");
    }
}

class ImportCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, ".non, webpbn XML or .g files");
        command.add_option("-o,--output", output_,
                           "the description to write, for a single INPUT of one puzzle ('-' "
                           "writes standard output)");
        command.add_option("--output-dir", folder_,
                           "the folder to write each description in (default: beside its INPUT)");
        command.add_option("--from", format_, "the format of the inputs (auto: told by content)")
            ->check(CLI::IsMember(ImportFormatNames()))
            ->capture_default_str();
    }

    int Run(std::ostream& out, std::ostream& err) override {
        std::string problem = OneOutputProblem(options_.inputs, !output_.empty(), "description");
        if (!problem.empty()) {
            err << ErrorLine(problem);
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
            std::vector<ImportedPuzzle> puzzles =
                ReadNamingADescription(ImportFormatFor(format_, source.text()), source);
            if (!output_.empty() && puzzles.size() > 1) {
                throw Failure(source.name(), "holds " + std::to_string(puzzles.size()) +
                                                 " puzzles, so -o cannot name their descriptions");
            }
            // Every description is made before any is written: a failure writes nothing.
            std::vector<std::pair<std::string, std::string>> outputs;
            for (size_t k = 0; k < puzzles.size(); ++k) {
                std::string output =
                    output_.empty() ? OutputFor(input, k, puzzles.size(), folder_) : output_;
                RefuseToOverwriteInput(output, source.identity());
                outputs.emplace_back(output, DescriptionText(puzzles[k].puzzle));
                for (const ImportWarning& warning : puzzles[k].warnings) {
                    report.err += ErrorLine(
                        LocatedLine(source.name(), warning.line, "warning: " + warning.message));
                }
            }
            for (const auto& [output, text] : outputs) {
                WriteOutput(output, "a description", text, report);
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
