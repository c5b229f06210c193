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

void Print(const InputReport& report, bool needConsistent, int& status, std::ostream& out,
           std::ostream& err) {
    out << report.out;
    err << report.err;
    out.flush();
    err.flush();
    if (!report.succeeded || (needConsistent && !report.consistent)) status = kExitFailed;
}

}  // namespace hintloom
