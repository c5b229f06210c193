#include "conversion/write_it.h"

#include "base/failure.h"
#include "formats/description/header_lines.h"
#include "formats/description/hint_sections.h"
#include "formats/tsq/puzzle_record.h"
#include "formats/tsq/writer.h"

namespace hintloom {

namespace {

// Writing over the description would lose the author's only copy of it, whatever name leads to it
// and also when it was handed over as standard input.
void RefuseToOverwriteInput(const DescriptionSource& source, const std::filesystem::path& output) {
    if (LeadsTo(output, source.identity())) {
        throw Failure(output.string(),
                      "is the description itself; choose another name for the puzzle file");
    }
}

std::vector<TotalsMismatch> MismatchesOf(const Description& description) {
    return TotalsMismatches(description.squareTotals, description.puzzle);
}

}  // namespace

Description ReadDescription(const DescriptionSource& source) {
    Description description;
    ReadHeaderLines(source, description);
    PrepareHintLines(description);
    RequireColoursFit(description.puzzle);
    ReadBothHintSections(source, description);
    RequireTextsFit(description.puzzle);
    return description;
}

StagedConversion StageIt(const DescriptionSource& source, const std::filesystem::path& output) {
    RefuseToOverwriteInput(source, output);
    Description description = ReadDescription(source);
    StagedFile file = StagePuzzleFile(CompleteRecord(description.puzzle), output);
    return {std::move(file), MismatchesOf(description)};
}

std::vector<TotalsMismatch> WriteIt(const DescriptionSource& source,
                                    const std::filesystem::path& output) {
    StagedConversion conversion = StageIt(source, output);
    conversion.file.Commit();
    return std::move(conversion.mismatches);
}

std::vector<TotalsMismatch> WriteIt(const std::filesystem::path& input,
                                    const std::filesystem::path& output) {
    return WriteIt(DescriptionSource::FromPath(input), output);
}

std::vector<TotalsMismatch> CheckIt(const DescriptionSource& source) {
    return MismatchesOf(ReadDescription(source));
}

std::filesystem::path ProposedOutputPath(const std::filesystem::path& input) {
    std::string name = input.filename().string();
    size_t dot = name.rfind('.');
    std::string proposed =
        dot == std::string::npos ? name + ".tsq" : name.substr(0, dot + 1) + "tsq";
    return input.parent_path() / proposed;
}

}  // namespace hintloom
