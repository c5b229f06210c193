#include "formats/description/description.h"

#include <algorithm>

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

void Append(const WarningList& list, std::vector<Warning>& warnings, size_t& unkept) {
    warnings.insert(warnings.end(), list.kept().begin(), list.kept().end());
    unkept += list.unkept();
}

}  // namespace

std::string ByteOrderMarkNote(const Description& description) {
    if (!description.startsWithByteOrderMark) return {};
    return "; the file starts with a UTF-8 byte-order mark, which hides the keyword on its first "
           "line: save it without the mark";
}

void FinishWarnings(Description& description) {
    std::vector<Warning>& warnings = description.warnings;
    size_t unkept = description.unkeptKeywordSlips;
    for (const KeywordSlip& slip : description.keywordSlips) {
        if (!InASection(slip.line, description)) warnings.push_back({slip.line, slip.message});
    }
    Append(description.headerWarnings, warnings, unkept);
    Append(description.columnsReading.warnings, warnings, unkept);
    Append(description.rowsReading.warnings, warnings, unkept);
    WarnIfMissing(description.columnsReading, "COLUMNS", "column", warnings);
    WarnIfMissing(description.rowsReading, "ROWS", "row", warnings);
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    if (warnings.size() > kMostWarnings) {
        unkept += warnings.size() - kMostWarnings;
        warnings.resize(kMostWarnings);
    }
    if (unkept > 0) {
        warnings.push_back({0, std::to_string(unkept) + " more warnings are not shown"});
    }
}

}  // namespace hintloom
