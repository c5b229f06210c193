#include "studio/studio_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/failure.h"
#include "base/safe_file.h"
#include "base/source.h"
#include "formats/description/writer.h"
#include "solver/solver.h"
#include "studio/typed_hints.h"
#include "studio/verdict.h"
#include "workbench/check_puzzle.h"
#include "workbench/description_patch.h"
#include "workbench/formats.h"
#include "workbench/input_by_content.h"
#include "workbench/remedies.h"
#include "workbench/render_grids.h"

namespace hintloom {

namespace {

constexpr std::chrono::seconds kOpeningSolveTime{20};

// Studio's words for what its user may do about a file it cannot open as it is.
const Remedies kStudioRemedies{.readOneByOne = "Studio draws one puzzle at a time"};

void WriteBytes(const std::filesystem::path& path, std::string_view kind,
                const std::string& bytes) {
    ReplaceFile(path, kind, [&](ByteSink& sink) { sink.Write(bytes.data(), bytes.size()); });
}

std::string DescriptionOf(const Drawing& drawing) {
    return DescriptionText(PuzzleToWrite(drawing));
}

// Whether the text reads as a description that Hintloom would write back exactly.
bool WrittenByHintloom(const std::string& text, const std::string& name) {
    try {
        return DescriptionText(CheckDescription(TextSource::FromText(name, text)).puzzle) == text;
    } catch (const Failure&) {
        return false;
    }
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) throw Failure(path.string(), "cannot be read to keep a backup of it");
    return text.str();
}

std::string Image(const Drawing& drawing, bool solution, ImageFormat format) {
    Puzzle puzzle = PuzzleToWrite(drawing);
    ImageOptions options;
    options.format = format;
    return DrawSheet(SheetOf(puzzle, drawing, solution), options);
}

}  // namespace

Sheet SheetOf(const Puzzle& written, const Drawing& drawing, bool solution) {
    Sheet sheet(written);
    if (solution) {
        sheet.content = GridContent::Picture;
        sheet.squares = drawing.picture;
    }
    return sheet;
}

OpenedDrawing DrawingOfHints(Puzzle puzzle) {
    CodeUncodedColours(puzzle);
    const CheckOutcome outcome = CheckPuzzle(
        CheckedHints(puzzle),
        {.timeLimit = kOpeningSolveTime, .lineLogic = true, .findContradiction = false});
    const SolveResult solved = SolvedOrNone(outcome);
    OpenedDrawing opened;
    opened.drawing.puzzle = std::move(puzzle);
    const Puzzle& hints = opened.drawing.puzzle;
    if (!solved.pictures.empty()) {
        opened.drawing.picture = solved.pictures.front();
    } else {
        // The squares line logic decides are all that can be shown of hints without a picture,
        // which stay the document until the author paints over them.
        opened.drawing.picture.assign(
            static_cast<size_t>(hints.width) * static_cast<size_t>(hints.height), 0);
        const std::vector<Domain>& domains = outcome.lineLogic->domains;
        for (size_t k = 0; k < domains.size(); ++k) {
            if (IsDecided(domains[k])) opened.drawing.picture[k] = ValueOf(domains[k]);
        }
        opened.drawing.hintsLead = true;
    }
    switch (solved.verdict) {
        case Verdict::Unique:
            break;
        case Verdict::Multiple:
            if (outcome.ambiguous) opened.ambiguous = OutlinedSquares(hints, *outcome.ambiguous);
            opened.notice =
                "The hints give more than one picture; the first is shown, and the squares "
                "that are not the same in every picture are outlined.";
            break;
        case Verdict::None:
            opened.notice = "The hints give no picture; the squares line logic decides are shown.";
            break;
        case Verdict::TooLarge:
            opened.notice = "The hints are too large to solve; the picture is left empty.";
            break;
        case Verdict::Undecided:
            opened.notice =
                "The hints could not be solved in time; the squares line logic "
                "decides are shown.";
            break;
    }
    return opened;
}

namespace {

// A file that gives its picture (a pixel picture, a .non or XML goal) is drawn as it is, without a
// solve: that picture is the author's, whatever others the hints allow. What reading it forgave or
// changed, such as colours merged, is told.
OpenedDrawing DrawingOfGoal(CheckedPuzzle checked) {
    OpenedDrawing opened;
    CodeUncodedColours(checked.puzzle);
    opened.drawing.puzzle = std::move(checked.puzzle);
    opened.drawing.picture = std::move(checked.goal);
    for (const Warning& warning : checked.report.warnings) {
        opened.notice += (opened.notice.empty() ? "" : "\n") + warning.message;
    }
    return opened;
}

}  // namespace

OpenedDrawing OpenDrawing(const std::filesystem::path& path) {
    CheckedPuzzle checked =
        ReadByContent(path.string(), PuzzleFileColours::Unnamed, kStudioRemedies);
    const Puzzle& puzzle = checked.puzzle;
    int64_t squares = int64_t{puzzle.width} * puzzle.height;
    if (squares > kMaxSolveSquares) {
        throw Failure(puzzle.source, "is " + std::to_string(puzzle.width) + " x " +
                                         std::to_string(puzzle.height) +
                                         ", more squares than Studio draws (at most " +
                                         std::to_string(kMaxSolveSquares) + ")");
    }
    if (checked.goal.size() == static_cast<size_t>(squares))
        return DrawingOfGoal(std::move(checked));
    return DrawingOfHints(std::move(checked.puzzle));
}

std::string DescriptionBytes(const std::filesystem::path& path) {
    try {
        std::string text = FileText(path);
        CheckDescription(TextSource::FromText(path.string(), text));
        return text;
    } catch (const Failure&) {
        return {};
    }
}

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + "~");
}

std::string SaveDescription(const Drawing& drawing, const std::filesystem::path& path,
                            std::string_view original, bool keepBackup) {
    std::string text = PatchedDescription(original, PuzzleToWrite(drawing));
    std::error_code error;
    if (keepBackup && std::filesystem::is_regular_file(path, error)) {
        std::string before = FileText(path);
        if (!WrittenByHintloom(before, path.string())) {
            ReplaceFileWithCopyOf(BackupPath(path), path, "a backup", [&](ByteSink& sink) {
                sink.Write(before.data(), before.size());
            });
        }
    }
    WriteBytes(path, "a description", text);
    return text;
}

const ExportChoice& ExportNamed(std::string_view format) {
    return *std::ranges::find_if(
        kExports, [&](const ExportChoice& choice) { return choice.format == format; });
}

namespace {

bool IsImage(const ExportChoice& choice) {
    return choice.format == std::string_view("sheet") ||
           choice.format == std::string_view("solution");
}

}  // namespace

const char* ExtensionOf(const ExportChoice& choice) {
    if (IsImage(choice)) return ExtensionOf(kImageFormats[0].format);
    if (choice.format == std::string_view("tsq")) return "tsq";
    return ExportFormatNamed(choice.format).extension;
}

std::string ExportBytes(const Drawing& drawing, const ExportChoice& choice, ImageFormat image) {
    if (choice.format == std::string_view("tsq")) {
        return ConvertInMemory(TextSource::FromText(drawing.puzzle.source, DescriptionOf(drawing)))
            .bytes;
    }
    if (IsImage(choice)) {
        return Image(drawing, choice.format == std::string_view("solution"), image);
    }
    // Studio has no time limit to raise: it says why alone.
    return WriteExport(ExportFormatNamed(choice.format), PuzzleToWrite(drawing), kOpeningSolveTime,
                       {});
}

void Export(const Drawing& drawing, const ExportChoice& choice, ImageFormat image,
            const std::filesystem::path& path) {
    WriteBytes(path, "an export", ExportBytes(drawing, choice, image));
}

}  // namespace hintloom
