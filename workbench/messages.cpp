#include "workbench/messages.h"

#include "base/failure.h"

namespace hintloom {

std::string MismatchText(const std::vector<TotalsMismatch>& mismatches) {
    std::string text;
    for (const TotalsMismatch& mismatch : mismatches)
        text += MismatchMessage(mismatch, "\n") + "\n";
    return text;
}

std::string LocatedLine(const std::string& file, int line, const std::string& message) {
    return Printable(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message);
}

}  // namespace hintloom
