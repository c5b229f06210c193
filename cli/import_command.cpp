#include <algorithm>
#include <map>
#include <optional>

#include "base/line_reader.h"
#include "base/text.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/output_folder.h"
#include "cli/output_plan.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "cli/staged_inputs.h"
#include "formats/description/writer.h"
#include "formats/tsq/decoder.h"
#include "workbench/formats.h"
#include "workbench/input_by_content.h"
#include "workbench/ordered_jobs.h"

namespace hintloom {

namespace {

// NAME.txt for a file of one puzzle; NAME-1.txt, NAME-2.txt... for one of several.
std::string OutputFor(const std::string& input, size_t index, size_t count,
                      const OutputFolder& folder) {
    std::string stem = std::filesystem::path(input).stem().string() +
                       (count > 1 ? "-" + std::to_string(index + 1) : "");
    return (FolderFor(folder, input) / (stem + ".txt")).string();
}

[[noreturn]] void RefusePuzzleFile(const std::string& input) {
    throw Failure(ShownName(input), "is a .tsq puzzle file; export --to description reads it");
}

// The first line that defines a colour as a description does, with a comma after the code
// (`COLOUR R, 0xE63946`); the .non form has none (`color r #E63946`). 0 when there is none.
int DescriptionColourLine(const TextSource& source) {
    LineReader reader(source);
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
                                                   const TextSource& source,
                                                   const ImportOptions& options) {
    try {
        return ReadImport(format, source, options);
    } catch (const Failure&) {
        if (std::string(format.name) != "non") throw;
        int line = DescriptionColourLine(source);
        if (line == 0) throw;
        throw Failure(source.name(), line,
                      "this colour line is a description's, so the file is a description "
                      "already; convert reads it as it is");
    }
}

// What reading puzzle `k` forgave, and whether its column and row hints disagree, which no file's
// reader says of itself.
std::string ImportWarnings(const std::string& file, size_t k,
                           const std::vector<ImportedPuzzle>& puzzles) {
    const Puzzle& puzzle = puzzles[k].puzzle;
    std::string named =
        puzzles.size() > 1 ? file + " (puzzle " + std::to_string(k + 1) + ")" : file;
    return ConversionWarnings(
        named, {file, puzzles[k].warnings, TotalsMismatches(CountSquares(puzzle), puzzle)});
}

// A picture has no title of its own but its file's name, unless that holds what no title can.
void TitleByName(const std::string& input, std::vector<ImportedPuzzle>& puzzles) {
    std::string stem = std::filesystem::path(input).stem().string();
    bool printable = std::ranges::none_of(
        stem, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    for (ImportedPuzzle& imported : puzzles) {
        if (printable && imported.puzzle.title.empty()) imported.puzzle.title = stem;
    }
}

// A file of many puzzles would otherwise keep a descriptor open for each of its descriptions
// until the last is written.
constexpr size_t kOpenAtOnce = 16;

// Closes the files staged from `from` on, which no longer count against the open-file limit.
void ParkFrom(std::vector<StagedFile>& files, size_t from) {
    std::vector<StagedFile*> open;
    for (size_t i = from; i < files.size(); ++i) open.push_back(&files[i]);
    ParkStagedFiles(open);
}

// A file read for import, and what it holds.
struct ImportedFile {
    TextSource source;
    std::vector<ImportedPuzzle> puzzles;
};

// What reading ahead found of one input: the names of its descriptions, and for an input that can
// be read only once (a pipe, a device), what was read or why it could not be.
struct ReadAhead {
    std::vector<std::string> outputs;
    std::optional<ImportedFile> file;
    std::optional<InputReport> failure;
};

bool ReadsOnlyOnce(const std::string& input) {
    std::error_code error;
    return !std::filesystem::is_regular_file(input, error);
}

class ImportCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, ".non, webpbn XML or .g files, or pictures");
        command.add_option("-o,--output", output_,
                           "the description to write, for a single INPUT of one puzzle ('-' "
                           "writes standard output)");
        AddOutputFolder(command, folder_, "each description");
        command.add_option("--from", format_, "the format of the inputs (auto: told by content)")
            ->check(CLI::IsMember(ImportFormatNames()))
            ->capture_default_str();
        command
            .add_option("--colours", import_.mostColours,
                        "the most colours a picture's puzzle keeps; the nearest are merged")
            ->check(CLI::Range(1, kMaxColours))
            ->capture_default_str();
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (std::string problem = UsageProblem(); !problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        // How many descriptions a file gives, and so their names, is known only once it is read;
        // one input alone cannot clash with another.
        std::map<std::string, ReadAhead> readAhead;
        if (options_.inputs.size() > 1) {
            readAhead = ReadAheadOfAll();
            std::vector<PlannedInput> plan;
            for (const std::string& input : options_.inputs) {
                plan.push_back({input, readAhead[input].outputs});
            }
            if (RefuseClashingOutputs(plan, err)) return kExitFailed;
        }
        return RunStagedInputs(
            options_.inputs, options_.jobs,
            [&](const std::string& input) {
                auto found = readAhead.find(input);
                return ImportOne(input, found == readAhead.end() ? nullptr : &found->second);
            },
            out, err, options_.ShowsProgress());
    }

  private:
    std::string UsageProblem() const {
        if (!output_.empty() && folder_.given()) return kBothOutputOptions;
        std::string problem = OneOutputProblem(options_.inputs, !output_.empty(), "description");
        return problem.empty() ? OutputFolderUsageProblem(folder_, options_.inputs) : problem;
    }

    ImportedFile ReadImported(const std::string& input) const {
        // Told by content before the file is read as text, which a large one would not be.
        bool standardInput = input == kStandardInput;
        if (!standardInput && StartsAsPuzzleFile(input)) RefusePuzzleFile(input);
        TextSource source = OpenDescription(input);
        // A large file is not held as text, so its start is read for its format alone.
        std::string start = FirstBytes(source, kFormatSignBytes);
        if (standardInput && StartsLikePuzzleFile(start)) RefusePuzzleFile(input);
        const ImportFormat& format = ImportFormatFor(format_, start);
        std::vector<ImportedPuzzle> puzzles = ReadNamingADescription(format, source, import_);
        if (std::string(format.name) == "picture" && !standardInput) TitleByName(input, puzzles);
        return {std::move(source), std::move(puzzles)};
    }

    std::vector<std::string> OutputsOf(const std::string& input, size_t count) const {
        if (!output_.empty()) return {output_};
        std::vector<std::string> outputs;
        for (size_t k = 0; k < count; ++k) outputs.push_back(OutputFor(input, k, count, folder_));
        return outputs;
    }

    // Every input, read for the names of its descriptions; one that cannot be read plans none and
    // reports why when it is imported.
    std::map<std::string, ReadAhead> ReadAheadOfAll() const {
        const std::vector<std::string>& inputs = options_.inputs;
        std::map<std::string, ReadAhead> found;
        // What waits is names alone, but for the rare input that can be read only once.
        RunOrderedJobs<ReadAhead>(
            inputs.size(), options_.jobs, inputs.size(),
            [&](size_t i) {
                ReadAhead ahead;
                bool once = ReadsOnlyOnce(inputs[i]);
                InputReport read = Guarded(inputs[i], [&](InputReport&) {
                    ImportedFile file = ReadImported(inputs[i]);
                    ahead.outputs = OutputsOf(inputs[i], file.puzzles.size());
                    if (once) ahead.file = std::move(file);
                });
                if (once && !read.succeeded) ahead.failure = std::move(read);
                return ahead;
            },
            [&, i = size_t{0}](ReadAhead& ahead) mutable {
                found.try_emplace(inputs[i++], std::move(ahead));
            });
        return found;
    }

    StagedInput ImportOne(const std::string& input, const ReadAhead* ahead) const {
        StagedInput staged{input, {}, {}};
        if (ahead != nullptr && ahead->failure) {
            staged.report = *ahead->failure;
            return staged;
        }
        staged.report = Guarded(input, [&](InputReport& report) {
            ImportedFile file =
                ahead != nullptr && ahead->file ? *ahead->file : ReadImported(input);
            const std::vector<ImportedPuzzle>& puzzles = file.puzzles;
            if (!output_.empty() && puzzles.size() > 1) {
                throw Failure(file.source.name(),
                              "holds " + std::to_string(puzzles.size()) +
                                  " puzzles, so -o cannot name their descriptions");
            }
            std::vector<std::string> outputs = OutputsOf(input, puzzles.size());
            if (ahead != nullptr && outputs != ahead->outputs) {
                throw Failure(file.source.name(),
                              "changed while the batch was imported, so its descriptions were "
                              "not checked against the others'; import it again");
            }
            staged.files = StageDescriptions(file, MakeFoldersFor(folder_, outputs), report);
        });
        return staged;
    }

    // Every description is staged before any is put in place: a failure changes nothing.
    static std::vector<StagedFile> StageDescriptions(const ImportedFile& file,
                                                     const std::vector<OutputTarget>& outputs,
                                                     InputReport& report) {
        const std::vector<ImportedPuzzle>& puzzles = file.puzzles;
        std::vector<StagedFile> files;
        size_t parked = 0;
        for (size_t k = 0; k < puzzles.size(); ++k) {
            RefuseToOverwriteInput(outputs[k].path, file.source.identity());
            report.err += ImportWarnings(file.source.name(), k, puzzles);
            std::string text = DescriptionText(puzzles[k].puzzle);
            if (outputs[k].path == kStandardOutput) {
                report.out = std::move(text);
                continue;
            }
            files.push_back(StageFile(outputs[k], "a description", [&](ByteSink& sink) {
                sink.Write(text.data(), text.size());
            }));
            bool last = k + 1 == puzzles.size();
            if (puzzles.size() > 1 && (files.size() - parked == kOpenAtOnce || last)) {
                ParkFrom(files, parked);
                parked = files.size();
            }
        }
        return files;
    }

    InputOptions options_;
    std::string output_;
    OutputFolder folder_;
    std::string format_ = "auto";
    ImportOptions import_;
};

}  // namespace

std::unique_ptr<Command> MakeImportCommand() { return std::make_unique<ImportCommand>(); }

}  // namespace hintloom
