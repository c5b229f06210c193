/*
 * Settles what the separate passes over a description leave open. The header pass records keyword
 * slips and credit lines before it is known where the hint sections lie, and the line numbers each
 * section reading took up decide here which of them count. FinishWarnings and TakeCredits
 * therefore need both readings complete, while WarningsBefore works with what the passes had found
 * when one failed. Warnings are gathered into one list, then sorted and capped.
 */
#include "formats/description/description.h"

#include <algorithm>

#include "formats/common/credits.h"

namespace hintloom {

namespace {

void WarnIfMissing(const SectionReading& reading, const char* keyword, const char* items,
                   std::vector<Warning>& warnings) {
    if (reading.found) return;
    warnings.push_back({0, std::string("there is no ") + keyword + " section, so every " + items +
                               " is written empty; add one"});
}

// Each pass reads its lines in order, so their numbers are sorted.
bool InASection(int line, const Description& description) {
    for (const SectionReading* reading : {&description.columnsReading, &description.rowsReading}) {
        if (std::binary_search(reading->lines.begin(), reading->lines.end(), line)) return true;
    }
    return false;
}

// Adds to `unkept` instead of setting it, so the counts of several lists sum up.
void Append(const WarningList& list, std::vector<Warning>& warnings, size_t& unkept) {
    warnings.insert(warnings.end(), list.kept().begin(), list.kept().end());
    unkept += list.unkept();
}

// The warnings of the passes and the keyword slips that did not turn out to be hint lines, and the
// count of those not kept.
std::vector<Warning> WarningsFound(const Description& description, size_t& unkept) {
    std::vector<Warning> warnings;
    unkept = description.unkeptKeywordSlips;
    for (const KeywordSlip& slip : description.keywordSlips) {
        if (!InASection(slip.line, description)) warnings.push_back({slip.line, slip.message});
    }
    Append(description.headerWarnings, warnings, unkept);
    Append(description.columnsReading.warnings, warnings, unkept);
    Append(description.rowsReading.warnings, warnings, unkept);
    return warnings;
}

std::vector<Warning> InLineOrderCapped(std::vector<Warning> warnings, size_t unkept) {
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    if (warnings.size() > kMostWarnings) {
        // With 1200 warnings and `unkept` at 5, 200 are cut and the last entry reports 205.
        unkept += warnings.size() - kMostWarnings;
        warnings.resize(kMostWarnings);
    }
    if (unkept > 0) {
        warnings.push_back({0, std::to_string(unkept) + " more warnings are not shown"});
    }
    return warnings;
}

}  // namespace

std::string ByteOrderMarkNote(const Description& description) {
    if (!description.startsWithByteOrderMark) return {};
    return "; the file starts with a UTF-8 byte-order mark, which hides the keyword on its first "
           "line: save it without the mark";
}

void FinishWarnings(Description& description) {
    size_t unkept = 0;
    std::vector<Warning> warnings = WarningsFound(description, unkept);
    WarnIfMissing(description.columnsReading, "COLUMNS", "column", warnings);
    WarnIfMissing(description.rowsReading, "ROWS", "row", warnings);
    description.warnings = InLineOrderCapped(std::move(warnings), unkept);
}

void TakeCredits(Description& description) {
    Puzzle& puzzle = description.puzzle;
    // A line inside a hint section is a hint, however much it reads like a credit, so it must go
    // before the loop below assigns values.
    std::erase_if(description.creditLines,
                  [&](const CreditLine& credit) { return InASection(credit.line, description); });
    for (const CreditLine& credit : description.creditLines) {
        *CreditNamed(puzzle.credits, credit.label) = credit.value;
    }
    // Runs last because notes fill only fields that are still not given.
    TakeCreditNotes(puzzle);
}

std::vector<Warning> WarningsBefore(const Description& description, int line) {
    if (line == 0) return {};
    size_t unkept = 0;
    std::vector<Warning> warnings = WarningsFound(description, unkept);
    // Filtering before the cap keeps later warnings from taking up its places.
    std::erase_if(warnings, [line](const Warning& warning) { return warning.line >= line; });
    return InLineOrderCapped(std::move(warnings), unkept);
}

}  // namespace hintloom
