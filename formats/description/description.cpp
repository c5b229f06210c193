#include "formats/description/description.h"

#include <algorithm>
#include <unordered_set>

namespace hintloom {

namespace {

void WarnIfMissing(const SectionReading& reading, const char* keyword, const char* items,
                   Description& description) {
    if (reading.found) return;
    description.warnings.push_back({0, std::string("there is no ") + keyword +
                                           " section, so every " + items +
                                           " is written empty; add one"});
}

}  // namespace

std::string ByteOrderMarkNote(const Description& description) {
    if (!description.startsWithByteOrderMark) return {};
    return "; the file starts with a UTF-8 byte-order mark, which hides the keyword on its first "
           "line: save it without the mark";
}

void FinishWarnings(Description& description) {
    std::unordered_set<int> sectionLines(description.columnsReading.lines.begin(),
                                         description.columnsReading.lines.end());
    sectionLines.insert(description.rowsReading.lines.begin(), description.rowsReading.lines.end());
    std::vector<DescriptionWarning>& warnings = description.warnings;
    for (const KeywordSlip& slip : description.keywordSlips) {
        if (!sectionLines.contains(slip.line)) warnings.push_back({slip.line, slip.message});
    }
    for (const SectionReading* reading : {&description.columnsReading, &description.rowsReading}) {
        warnings.insert(warnings.end(), reading->warnings.begin(), reading->warnings.end());
    }
    WarnIfMissing(description.columnsReading, "COLUMNS", "column", description);
    WarnIfMissing(description.rowsReading, "ROWS", "row", description);
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
}

}  // namespace hintloom
