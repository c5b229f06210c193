#include "conversion/write_it.h"

#include "base/failure.h"
#include "base/windows1252.h"
#include "formats/description/header_lines.h"
#include "formats/description/hint_sections.h"
#include "formats/tsq/puzzle_record.h"
#include "formats/tsq/writer.h"

namespace hintloom {

namespace {

ConversionReport ReportOf(Description& description) {
    return {description.puzzle.source, std::move(description.warnings),
            TotalsMismatches(description.squareTotals, description.puzzle)};
}

struct PuzzleText {
    std::string& text;
    int line;
    const char* name;
};

std::vector<PuzzleText> TextsOf(Puzzle& puzzle) {
    return {{puzzle.title, puzzle.sourceLines.title, "the title"},
            {puzzle.number, puzzle.sourceLines.number, "the number"}};
}

// The game shows the puzzle file's texts as Windows-1252.
void WarnAboutUtf8Texts(Description& description) {
    for (const PuzzleText& text : TextsOf(description.puzzle)) {
        if (!HoldsUtf8BeyondAscii(text.text)) continue;
        description.headerWarnings.Add(
            {text.line, std::string(text.name) +
                            " is UTF-8 text, but a puzzle file holds Windows-1252 text, so the "
                            "game would show it garbled; convert with --encoding utf-8"});
    }
}

void ReencodeTexts(Puzzle& puzzle) {
    for (const PuzzleText& text : TextsOf(puzzle)) {
        Windows1252Text reencoded = Utf8ToWindows1252(text.text);
        if (!reencoded.unmappable.empty()) {
            throw Failure(puzzle.source, text.line,
                          std::string(text.name) + " holds '" + reencoded.unmappable + "', " +
                              (reencoded.notUtf8 ? "which is not UTF-8"
                                                 : "which Windows-1252 has no byte for") +
                              ", so it cannot be written with --encoding utf-8");
        }
        text.text = std::move(reencoded.bytes);
    }
}

void ReadAndCheck(const TextSource& source, const ConversionOptions& options,
                  Description& description) {
    ReadHeaderLines(source, description);
    PrepareHintLines(description);
    RequireColoursFit(description.puzzle);
    ReadBothHintSections(source, description);
    if (options.encoding == TextEncoding::Utf8) {
        ReencodeTexts(description.puzzle);
    } else {
        WarnAboutUtf8Texts(description);
    }
    RequireTextsFit(description.puzzle);
    FinishWarnings(description);
    TakeCredits(description);
}

}  // namespace

Description ReadDescription(const TextSource& source, const ConversionOptions& options) {
    Description description;
    // The one catch below the front ends, and not the routine's own doing: it lets every failure
    // travel up untouched. It throws on at once, only adding the warnings found on the lines
    // before the failure, which every front end shows ahead of it.
    try {
        ReadAndCheck(source, options, description);
    } catch (const Failure& failure) {
        throw DescriptionFailure(failure, WarningsBefore(description, failure.line()));
    }
    return description;
}

StagedConversion StageConversion(const TextSource& source, const OutputTarget& output,
                                 const ConversionOptions& options) {
    // Also when the description was handed over as standard input: it may be the only copy.
    RefuseToWriteOver(output.path, source.identity(), "the description", "for the puzzle file");
    Description description = ReadDescription(source, options);
    StagedFile file = StagePuzzleFile(CompleteRecord(description.puzzle), output);
    return {std::move(file), ReportOf(description)};
}

std::vector<TotalsMismatch> WriteIt(const TextSource& source, const std::filesystem::path& output) {
    StagedConversion conversion = StageConversion(source, output);
    conversion.file.Commit();
    return std::move(conversion.report.mismatches);
}

std::vector<TotalsMismatch> WriteIt(const std::filesystem::path& input,
                                    const std::filesystem::path& output) {
    return WriteIt(TextSource::FromPath(input), output);
}

EncodedConversion ConvertInMemory(const TextSource& source, const ConversionOptions& options) {
    Description description = ReadDescription(source, options);
    return {EncodedPuzzleFile(description.puzzle), ReportOf(description)};
}

CheckedPuzzle CheckDescription(const TextSource& source) {
    Description description = ReadDescription(source);
    ConversionReport report = ReportOf(description);
    return {std::move(description.puzzle), std::move(report), {}};
}

std::filesystem::path ProposedOutputPath(const std::filesystem::path& input) {
    std::string name = input.filename().string();
    size_t dot = name.rfind('.');
    std::string proposed =
        dot == std::string::npos ? name + ".tsq" : name.substr(0, dot + 1) + "tsq";
    return input.parent_path() / proposed;
}

}  // namespace hintloom
