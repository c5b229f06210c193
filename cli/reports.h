#pragma once

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "cli/inputs.h"
#include "conversion/totals_check.h"
#include "conversion/write_it.h"
#include "workbench/input_names.h"
#include "workbench/messages.h"
#include "workbench/progress.h"

namespace hintloom {

inline constexpr const char* kProgram = "hintloom-cli";

// "hintloom-cli: TEXT" and a line end.
std::string ErrorLine(const std::string& text);

// What convert and render print on standard error about an input they read: one line per
// warning, and the totals mismatches under their own warning line.
std::string ConversionWarnings(const std::string& input, const ConversionReport& report);

// Under --strict a warning, or colours whose totals differ, fail the input.
bool FailsStrictly(const ConversionReport& report);
std::string StrictFailureLine(const std::string& input, const ConversionReport& report);

// What one input produced, printed together so that parallel runs stay readable.
struct InputReport {
    bool succeeded = false;
    bool failed = false;  // the work ended, but the input fails (as under --strict)
    std::string out;
    std::string err;
    bool outOfMemory = false;  // its line is still to be made
};

// "hintloom-cli: INPUT: not enough memory" and a line end.
std::string NotEnoughMemoryLine(const std::string& input);

// Runs one input's work; any failure becomes that input's error line.
template <typename Work>
InputReport Guarded(const std::string& input, Work work) {
    InputReport report;
    try {
        work(report);
        report.succeeded = true;
    } catch (const Failure& failure) {
        report.err +=
            EarlierWarningLines(failure, std::string(kProgram) + ": ") + ErrorLine(failure.what());
    } catch (const std::bad_alloc&) {
        report.err += NotEnoughMemoryLine(input);
    } catch (const std::exception& error) {
        report.err += ErrorLine(ShownName(input) + ": " + error.what());
    }
    return report;
}

// Prints the report and lowers `status` to a failure when the input failed.
void Print(const InputReport& report, int& status, std::ostream& out, std::ostream& err);

// What reports finished behind a slow input may hold while they wait, so that a batch's memory does
// not grow with its length however much each prints (a solution may be megabytes).
inline constexpr size_t kWaitingReportBytes = size_t{64} << 20;

// Runs `work` on every input, `jobs` at a time, and prints each report in the order the inputs
// were given; returns the exit status. Reports wait within kWaitingReportBytes. Memory that runs
// out in `work` where it did not catch it fails that input alone.
// With `showProgress`, a progress line on `err` while it runs.
int RunEachInput(const std::vector<std::string>& inputs, unsigned jobs,
                 const std::function<InputReport(const std::string&)>& work, std::ostream& out,
                 std::ostream& err, bool showProgress = false);

// Starts the progress line of a batch of `inputs` in `progress` when `show` asks for one.
void StartProgress(std::optional<BatchProgress>& progress, const std::vector<std::string>& inputs,
                   bool show, std::ostream& err);

// Runs job `i` of `inputs`, and says when it begins and ends on `progress`, if any.
template <typename Result>
Result Tracked(std::optional<BatchProgress>& progress, size_t i,
               const std::function<Result(size_t)>& job) {
    if (progress) progress->Started(i);
    Result result = job(i);
    if (progress) progress->Finished(i);
    return result;
}

// Prints the report as Print() does, clear of the progress line.
void PrintAside(std::optional<BatchProgress>& progress, const InputReport& report, int& status,
                std::ostream& out, std::ostream& err);

}  // namespace hintloom
