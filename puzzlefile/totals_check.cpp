#include "puzzlefile/totals_check.h"

#include "description/text.h"

namespace hintloom {

std::string RightAligned(int32_t number) {
    std::string text = (number >= 0 ? " " : "") + std::to_string(number);
    std::string padded = std::string(10, ' ') + text;
    return padded.substr(padded.size() - 10);
}

std::vector<std::string> TotalsMismatchMessages(const ConversionWorkspace& workspace) {
    std::vector<std::string> messages;
    for (size_t i = 1; i <= kMaxColours; ++i) {
        int32_t columns = workspace.SquareTotals[i][static_cast<size_t>(Axis::Columns)];
        int32_t rows = workspace.SquareTotals[i][static_cast<size_t>(Axis::Rows)];
        if (columns == rows) continue;
        messages.push_back("Colour code '" + std::string(Trim(workspace.ColourCodes[i])) +
                           "':\r\n" + RightAligned(columns) +
                           " squares according to column hints\r\n" + RightAligned(rows) +
                           " squares according to row hints");
    }
    return messages;
}

}  // namespace hintloom
