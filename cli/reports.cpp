#include "cli/reports.h"

#include "cli/cli.h"

namespace hintloom {

std::string ErrorLine(const std::string& text) {
    return std::string(kProgram) + ": " + text + "\n";
}

std::string MismatchText(const std::vector<TotalsMismatch>& mismatches) {
    std::string text;
    for (const TotalsMismatch& mismatch : mismatches)
        text += MismatchMessage(mismatch, "\n") + "\n";
    return text;
}

std::string WarningLines(const ConversionReport& report, const std::string& prefix) {
    std::string text;
    for (const DescriptionWarning& warning : report.warnings) {
        std::string where =
            report.source + (warning.line > 0 ? ":" + std::to_string(warning.line) : "");
        text += prefix + Printable(where + ": warning: " + warning.message) + "\n";
    }
    return text;
}

bool FailsStrictly(const ConversionReport& report) {
    return !report.warnings.empty() || !report.mismatches.empty();
}

std::string StrictFailureLine(const std::string& input, const ConversionReport& report) {
    size_t count = report.warnings.size() + (report.mismatches.empty() ? 0 : 1);
    return ErrorLine(input + ": --strict makes " +
                     (count == 1 ? "its warning" : "its " + std::to_string(count) + " warnings") +
                     " a failure");
}

void Print(const InputReport& report, int& status, std::ostream& out, std::ostream& err) {
    out << report.out;
    err << report.err;
    out.flush();
    err.flush();
    if (!report.succeeded || report.failed) {
        status = kExitFailed;
    }
}

}  // namespace hintloom
