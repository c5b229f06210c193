#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/output_folder.h"
#include "cli/output_plan.h"
#include "cli/outputs.h"
#include "cli/render_book.h"
#include "cli/reports.h"
#include "cli/staged_inputs.h"
#include "workbench/input_by_content.h"
#include "workbench/memory_budget.h"
#include "workbench/render_grids.h"
#include "workbench/renderer_module.h"

namespace hintloom {

namespace {

struct PaperName {
    const char* name;
    Paper paper;
};
constexpr PaperName kPapers[] = {{"a4", Paper::A4},
                                 {"letter", Paper::Letter},
                                 {"a3", Paper::A3},
                                 {"a2", Paper::A2},
                                 {"tabloid", Paper::Tabloid}};

// One of kPapers, as --page has checked.
Paper PaperNamed(const std::string& name) {
    return std::ranges::find_if(kPapers, [&](const PaperName& p) { return name == p.name; })->paper;
}

template <typename Named, size_t N>
std::vector<std::string> NamesOf(const Named (&table)[N]) {
    std::vector<std::string> names;
    for (const Named& entry : table) names.emplace_back(entry.name);
    return names;
}

// "png" for "cat.PNG", and the like.
std::string ExtensionName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    return AsciiLowerCase(extension);
}

void RequireDrawn(const std::string& input, const std::string& failure) {
    if (!failure.empty()) throw Failure(input, failure);
}

// The renderer module, or none when it cannot load, which `err` is told.
std::unique_ptr<Renderer> LoadedRenderer(std::ostream& err) {
    std::unique_ptr<Renderer> renderer;
    InputReport loaded = Guarded("the renderer", [&](InputReport&) { renderer = LoadRenderer(); });
    if (!loaded.succeeded) err << loaded.err;
    return loaded.succeeded ? std::move(renderer) : nullptr;
}

class RenderCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, kInputsByContent);
        command.add_option("-o,--output", output_,
                           "the image to write, for a single INPUT ('-' writes standard output); "
                           "ending in / (or an existing folder), the folder to write each "
                           "INPUT's image in");
        AddOutputFolder(command, folder_, "each image, as NAME.png (.svg, .pdf),");
        CLI::Option* solution =
            command.add_flag("--solution", solution_, "draw the picture the hints give");
        timeLimitOption_ = AddTimeLimit(
            command, timeLimit_,
            "seconds to solve each input for --solution or --book, or to find the lines that "
            "contradict each other for --stuck, at most");
        command
            .add_flag("--stuck", stuck_,
                      "draw what line logic alone decides, its open squares hatched, or where "
                      "it meets a contradiction, with the lines that contradict each other marked")
            ->excludes(solution);
        cellOption_ = command.add_option("--cell", image_.cellPixels, "pixels a cell (PNG, SVG)")
                          ->check(CLI::Range(1, kMaxImageSide))
                          ->capture_default_str();
        sizeOption_ = command
                          .add_option("--size", size_,
                                      "instead of --cell, the most pixels the image's longer "
                                      "side may take, for thumbnails (PNG, SVG)")
                          ->check(CLI::Range(1, kMaxImageSide))
                          ->excludes(cellOption_);
        command
            .add_option("--format", format_,
                        "png, svg or pdf (default: the output's extension, else png)")
            ->check(CLI::IsMember(NamesOf(kImageFormats)));
        pageOption_ = command.add_option("--page", page_, "the paper of a PDF")
                          ->check(CLI::IsMember(NamesOf(kPapers)))
                          ->capture_default_str();
        pagesOption_ = command
                           .add_option("--pages", pages_,
                                       "one, or auto: a PDF too fine for its page goes over "
                                       "several, each part with its clues")
                           ->check(CLI::IsMember({"one", "auto"}))
                           ->capture_default_str();
        command.add_flag("--no-title", noTitle_, "leave the title and number out");
        DefineBook(command);
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (bookOption_->count() > 0) return RunBook(out, err);
        if (std::string problem = UsageProblem(); !problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        std::vector<PlannedInput> plan;
        for (const std::string& input : options_.inputs) {
            plan.push_back({input, {OutputFor(input).string()}});
        }
        if (RefuseClashingOutputs(plan, err)) return kExitFailed;
        if (sizeOption_->count() > 0) image_.longestSide = size_;
        image_.paper = PaperNamed(page_);
        image_.splitPages = pages_ == "auto";
        std::unique_ptr<Renderer> renderer = LoadedRenderer(err);
        if (!renderer) return kExitFailed;
        MemoryBudget budget(DrawingBudget());
        return RunStagedInputs(
            options_.inputs, options_.jobs,
            [&](const std::string& input) { return RenderOne(input, *renderer, budget); }, out, err,
            options_.ShowsProgress());
    }

  private:
    void DefineBook(CLI::App& command) {
        bookOption_ = command.add_flag(
            "--book", bookWanted_,
            "every INPUT in one PDF named by -o: a title page, the contents, the clue sheets and "
            "the answer keys");
        book_.book.title = "Nonograms";
        command.add_option("--book-title", book_.book.title, "the title of a --book")
            ->needs(bookOption_)
            ->capture_default_str();
        command
            .add_option("--sheets-per-page", book_.book.sheetsPerPage,
                        "clue sheets a page of a --book: 1, 2 or 4")
            ->check(CLI::IsMember({1, 2, 4}))
            ->needs(bookOption_)
            ->capture_default_str();
        command
            .add_flag("--include-unsolved", book_.includeUnsolved,
                      "put a puzzle without exactly one picture in a --book, without a key, "
                      "rather than leave it out")
            ->needs(bookOption_);
    }

    int RunBook(std::ostream& out, std::ostream& err) {
        std::string problem;
        if (output_.empty() || output_ == kStandardOutput || NamesFolder(output_)) {
            problem = "--book writes one PDF file; name it with -o";
        } else if (folder_.given() || solution_ || stuck_ || cellOption_->count() ||
                   sizeOption_->count() || pagesOption_->count() || noTitle_) {
            problem =
                "--book takes -o, --page, --book-title, --sheets-per-page, "
                "--include-unsolved and --time-limit, no other drawing option";
        } else if (!format_.empty() && format_ != "pdf") {
            problem = "--book writes a PDF";
        }
        if (!problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        book_.inputs = options_;
        book_.output = output_;
        book_.book.paper = PaperNamed(page_);
        book_.timeLimit = AsSolveTime(timeLimit_);
        std::unique_ptr<Renderer> renderer = LoadedRenderer(err);
        if (!renderer) return kExitFailed;
        return RenderBook(book_, *renderer, out, err);
    }

    // A name the system cannot look up (too long, say) names no folder; writing it says why.
    bool NamesFolder(const std::string& output) const {
        std::error_code error;
        return output.ends_with('/') || std::filesystem::is_directory(output, error);
    }

    bool WritesOneFile() const { return !output_.empty() && !NamesFolder(output_); }

    // Mistakes in the arguments that the parser cannot see; empty when there are none. Settles
    // the format on the way.
    std::string UsageProblem() {
        if (!output_.empty() && folder_.given()) {
            return kBothOutputOptions;
        }
        std::string problem =
            OneOutputProblem(options_.inputs, WritesOneFile(), "image",
                             "; end it with / to name a folder, or use --output-dir");
        if (problem.empty()) problem = OutputFolderUsageProblem(folder_, options_.inputs);
        if (problem.empty() && !output_.empty() && !WritesOneFile()) {
            problem = OutputFolderProblem("-o", output_);
        }
        if (problem.empty()) problem = FormatProblem();
        if (!problem.empty()) return problem;
        if (image_.format == ImageFormat::Pdf && (cellOption_->count() || sizeOption_->count())) {
            return "--cell and --size measure a PNG or SVG; a PDF is scaled to its page";
        }
        if (timeLimitOption_->count() && !solution_ && !stuck_) {
            return "--time-limit bounds the solving that --solution or --stuck asks for";
        }
        if (image_.format != ImageFormat::Pdf && pageOption_->count()) {
            return "--page chooses the paper of a PDF only";
        }
        if (image_.format != ImageFormat::Pdf && pagesOption_->count()) {
            return "--pages spreads a PDF over pages; a PNG or SVG has none";
        }
        return {};
    }

    std::string FormatProblem() {
        if (!format_.empty()) {
            image_.format = *ImageFormatNamed(format_);
        } else if (WritesOneFile() && output_ != kStandardOutput) {
            std::optional<ImageFormat> format = ImageFormatNamed(ExtensionName(output_));
            if (!format) {
                return output_ +
                       ": render writes PNG, SVG and PDF files, so name one ending in .png, "
                       ".svg or .pdf, or choose with --format png|svg|pdf";
            }
            image_.format = *format;
        }
        return {};
    }

    // The named file, or NAME with the format's extension in the folder named or beside INPUT.
    std::filesystem::path OutputFor(const std::string& input) const {
        if (WritesOneFile()) return output_;
        std::filesystem::path name = std::filesystem::path(input).filename();
        name.replace_extension(ExtensionOf(image_.format));
        std::filesystem::path folder =
            !output_.empty() ? std::filesystem::path(output_) : FolderFor(folder_, input);
        return folder / name;
    }

    StagedInput RenderOne(const std::string& input, const Renderer& renderer,
                          MemoryBudget& budget) const {
        StagedInput staged{input, {}, {}};
        staged.report = Guarded(input, [&](InputReport& report) {
            std::filesystem::path output = OutputFor(input);
            RefuseToOverwriteInput(output.string(), IdentityOfInput(input));
            CheckedPuzzle checked =
                ReadByContent(input, PuzzleFileColours::NamedByRgb, kCliRemedies);
            report.err += ConversionWarnings(input, checked.report);
            Sheet sheet(checked.puzzle);
            sheet.titled = !noTitle_;
            // Before solving, which may take long, for a sheet that could not be drawn anyway.
            RequireDrawn(input, renderer.Refusal(sheet, image_));
            if (solution_) FillWithSolution(input, sheet, AsSolveTime(timeLimit_), kCliRemedies);
            if (stuck_) FillWithLineLogic(input, sheet, AsSolveTime(timeLimit_), kCliRemedies);
            // Held until the image is written: a large image drawn by every job at once would
            // ask for more memory than the machine has.
            MemoryBudget::Share share = budget.Take(renderer.MemoryToDraw(sheet, image_));
            RenderOutcome drawn = renderer.Draw(sheet, image_);
            RequireDrawn(input, drawn.failure);
            if (!drawn.warning.empty()) {
                report.err += ErrorLine(ShownName(input) + ": warning: " + drawn.warning);
            }
            if (output == kStandardOutput) {
                report.out = std::move(drawn.bytes);
                return;
            }
            staged.files.push_back(StageFile(
                MakeFolderFor(folder_, output), "an image",
                [&](ByteSink& sink) { sink.Write(drawn.bytes.data(), drawn.bytes.size()); }));
        });
        return staged;
    }

    InputOptions options_;
    std::string output_;
    OutputFolder folder_;
    double timeLimit_ = kDefaultTimeLimit;
    bool solution_ = false;
    bool stuck_ = false;
    ImageOptions image_;
    int size_ = 0;
    std::string format_;
    std::string page_ = "a4";
    std::string pages_ = "one";
    bool noTitle_ = false;
    CLI::Option* cellOption_ = nullptr;
    CLI::Option* timeLimitOption_ = nullptr;
    CLI::Option* sizeOption_ = nullptr;
    CLI::Option* pageOption_ = nullptr;
    CLI::Option* pagesOption_ = nullptr;
    BookRequest book_;
    bool bookWanted_ = false;
    CLI::Option* bookOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeRenderCommand() { return std::make_unique<RenderCommand>(); }

}  // namespace hintloom
