#include "conversion/write_it.h"

#include <future>

#include "base/failure.h"
#include "description/header_lines.h"
#include "description/hint_sections.h"
#include "puzzlefile/completion.h"
#include "puzzlefile/totals_check.h"

namespace hintloom {

namespace {

// Writing over the description would lose the author's only copy of it, whatever name leads to it
// and also when it was handed over as standard input.
void RefuseToOverwriteInput(const DescriptionSource& description,
                            const std::filesystem::path& output) {
    if (LeadsTo(output, description.identity())) {
        throw Failure(output.string(),
                      "is the description itself; choose another name for the puzzle file");
    }
}

// Below this size a second thread costs more than it saves, and a batch keeps every core busy
// anyway.
constexpr uint64_t kParallelSectionsFrom = uint64_t{4} << 20;

// The two passes share nothing they write, so a large description reads its rows beside its
// columns. A failure among the columns is still the one reported, as when they run in turn.
void ReadBothHintSections(const DescriptionSource& description, ConversionWorkspace& workspace) {
    if (description.size() < kParallelSectionsFrom) {
        ReadHintSections(description, Axis::Columns, workspace);
        ReadHintSections(description, Axis::Rows, workspace);
        return;
    }
    // Should the columns fail, this future's destructor waits for the rows before the failure
    // leaves.
    std::future<void> rows = std::async(
        std::launch::async, [&] { ReadHintSections(description, Axis::Rows, workspace); });
    ReadHintSections(description, Axis::Columns, workspace);
    rows.get();
}

}  // namespace

ConversionWorkspace ReadDescription(const DescriptionSource& description) {
    ConversionWorkspace workspace;
    ReadHeaderLines(description, workspace);
    CompleteRecord(workspace, description.name());
    ReadBothHintSections(description, workspace);
    CheckTextsFit(workspace, description.name());
    return workspace;
}

StagedConversion StageIt(const DescriptionSource& description,
                         const std::filesystem::path& output) {
    RefuseToOverwriteInput(description, output);
    ConversionWorkspace workspace = ReadDescription(description);
    StagedFile file = StagePuzzleFile(workspace.Record, output);
    return {std::move(file), TotalsMismatchMessages(workspace)};
}

std::vector<std::string> WriteIt(const DescriptionSource& description,
                                 const std::filesystem::path& output) {
    StagedConversion conversion = StageIt(description, output);
    conversion.file.Commit();
    return std::move(conversion.messages);
}

std::vector<std::string> WriteIt(const std::filesystem::path& input,
                                 const std::filesystem::path& output) {
    return WriteIt(DescriptionSource::FromPath(input), output);
}

std::vector<std::string> CheckIt(const DescriptionSource& description) {
    return TotalsMismatchMessages(ReadDescription(description));
}

std::filesystem::path ProposedOutputPath(const std::filesystem::path& input) {
    std::string name = input.filename().string();
    size_t dot = name.rfind('.');
    std::string proposed =
        dot == std::string::npos ? name + ".tsq" : name.substr(0, dot + 1) + "tsq";
    return input.parent_path() / proposed;
}

}  // namespace hintloom
