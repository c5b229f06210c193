#include "workbench/messages.h"

#include "formats/description/description.h"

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

std::string WarningLines(const std::string& file, const std::vector<Warning>& warnings,
                         const std::string& prefix) {
    std::string text;
    for (const Warning& warning : warnings) {
        text += prefix + LocatedLine(file, warning.line, "warning: " + warning.message) + "\n";
    }
    return text;
}

std::string EarlierWarningLines(const Failure& failure, const std::string& prefix) {
    const auto* described = dynamic_cast<const DescriptionFailure*>(&failure);
    if (described == nullptr) return {};
    return WarningLines(failure.file(), described->earlierWarnings(), prefix);
}

}  // namespace hintloom
