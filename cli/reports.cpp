#include "cli/reports.h"

#include "cli/cli.h"
#include "workbench/ordered_jobs.h"

namespace hintloom {

std::string ErrorLine(const std::string& text) {
    return std::string(kProgram) + ": " + text + "\n";
}

std::string NotEnoughMemoryLine(const std::string& input) {
    return ErrorLine(ShownName(input) + ": not enough memory");
}

std::string ConversionWarnings(const std::string& input, const ConversionReport& report) {
    std::string text = WarningLines(report.source, report.warnings, std::string(kProgram) + ": ");
    if (!report.mismatches.empty()) {
        text += ErrorLine(ShownName(input) + ": warning: the column and row hints disagree") +
                MismatchText(report.mismatches);
    }
    return text;
}

bool FailsStrictly(const ConversionReport& report) {
    return !report.warnings.empty() || !report.mismatches.empty();
}

std::string StrictFailureLine(const std::string& input, const ConversionReport& report) {
    size_t count = report.warnings.size() + (report.mismatches.empty() ? 0 : 1);
    return ErrorLine(ShownName(input) + ": --strict makes " +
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

void StartProgress(std::optional<BatchProgress>& progress, const std::vector<std::string>& inputs,
                   bool show, std::ostream& err) {
    if (!show) return;
    std::vector<std::string> names;
    for (const std::string& input : inputs) names.push_back(ShownName(input));
    progress.emplace(err, std::move(names));
}

void PrintAside(std::optional<BatchProgress>& progress, const InputReport& report, int& status,
                std::ostream& out, std::ostream& err) {
    if (!progress) return Print(report, status, out, err);
    progress->Aside([&] { Print(report, status, out, err); });
}

int RunEachInput(const std::vector<std::string>& inputs, unsigned jobs,
                 const std::function<InputReport(const std::string&)>& work, std::ostream& out,
                 std::ostream& err, bool showProgress) {
    int status = kExitOk;
    // The count matters little, as a report holds no file open; what the reports hold does.
    constexpr size_t kReportsAhead = 4096;
    std::optional<BatchProgress> progress;
    StartProgress(progress, inputs, showProgress, err);
    std::function<InputReport(size_t)> job = [&](size_t i) {
        try {
            return work(inputs[i]);
        } catch (const std::bad_alloc&) {
            // Nothing allocated here, where memory has just run out and a throw would end the
            // program; the line is made as the report is printed, once the work let its memory go.
            InputReport report;
            report.outOfMemory = true;
            return report;
        }
    };
    size_t printed = 0;
    RunOrderedJobs<InputReport>(
        inputs.size(), jobs, kReportsAhead, [&](size_t i) { return Tracked(progress, i, job); },
        [&](InputReport& report) {
            if (report.outOfMemory) report.err = NotEnoughMemoryLine(inputs[printed]);
            ++printed;
            PrintAside(progress, report, status, out, err);
        },
        {kWaitingReportBytes,
         // What the texts take, which as they were built up may be up to twice their length.
         [](const InputReport& report) { return report.out.capacity() + report.err.capacity(); }});
    return status;
}

}  // namespace hintloom
