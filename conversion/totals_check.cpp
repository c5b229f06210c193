#include "conversion/totals_check.h"

#include "base/text.h"

namespace hintloom {

std::string RightAligned(int32_t number) {
    std::string text = (number >= 0 ? " " : "") + std::to_string(number);
    std::string padded = std::string(10, ' ') + text;
    return padded.substr(padded.size() - 10);
}

std::vector<TotalsMismatch> TotalsMismatches(const SquareTotals& totals, const Puzzle& puzzle) {
    std::vector<TotalsMismatch> mismatches;
    for (size_t c = 1; c <= kMaxColours; ++c) {
        if (totals.columns[c] == totals.rows[c]) continue;
        std::string code = c <= puzzle.colours.size() ? puzzle.colours[c - 1].code : "";
        mismatches.push_back(
            {static_cast<int>(c), std::string(Trim(code)), totals.columns[c], totals.rows[c]});
    }
    return mismatches;
}

std::string MismatchMessage(const TotalsMismatch& mismatch, std::string_view lineEnd) {
    return "Colour code '" + mismatch.code + "':" + std::string(lineEnd) +
           RightAligned(mismatch.columns) + " squares according to column hints" +
           std::string(lineEnd) + RightAligned(mismatch.rows) + " squares according to row hints";
}

}  // namespace hintloom
