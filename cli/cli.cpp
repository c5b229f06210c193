#include "cli/cli.h"

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "base/failure.h"
#include "cli/ordered_jobs.h"
#include "cli/standard_output.h"
#include "conversion/write_it.h"
#include "puzzlefile/dump/dump.h"

namespace hintloom {

namespace {

constexpr const char* kProgram = "hintloom-cli";
constexpr const char* kStandardInput = "-";

// What one input produced, printed together so that parallel runs stay readable.
struct InputReport {
    bool succeeded = false;
    bool consistent = false;
    std::string out;
    std::string err;
};

std::string ErrorLine(const std::string& text) {
    return std::string(kProgram) + ": " + text + "\n";
}

// A message box's CR LF becomes a line break on the terminal.
std::string AsTerminalText(const std::string& message) {
    std::string text;
    for (size_t i = 0; i < message.size(); ++i) {
        if (message.compare(i, 2, "\r\n") == 0) {
            text += '\n';
            ++i;
        } else {
            text += message[i];
        }
    }
    return text + "\n";
}

std::string MismatchReport(const std::string& input, const std::vector<std::string>& messages) {
    std::string text = ErrorLine(input + ": warning: the column and row hints disagree");
    for (const std::string& message : messages) text += AsTerminalText(message);
    return text;
}

// Runs one input's work; any failure becomes that input's error line.
template <typename Work>
InputReport Guarded(const std::string& input, Work work) {
    InputReport report;
    try {
        work(report);
        report.succeeded = true;
    } catch (const Failure& failure) {
        report.err += ErrorLine(failure.what());
    } catch (const std::bad_alloc&) {
        report.err += ErrorLine(input + ": not enough memory to convert it");
    } catch (const std::exception& error) {
        report.err += ErrorLine(input + ": " + error.what());
    }
    return report;
}

DescriptionSource OpenDescription(const std::string& input) {
    return input == kStandardInput ? DescriptionSource::FromStandardInput()
                                   : DescriptionSource::FromPath(input);
}

struct ConvertOptions {
    std::vector<std::string> inputs;
    std::string output;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

struct DumpOptions {
    std::string puzzle = FixedDumpPuzzlePath().string();
    std::string output;
};

std::string OutputFor(const ConvertOptions& options, const std::string& input) {
    return options.output.empty() ? ProposedOutputPath(input).string() : options.output;
}

void Print(const InputReport& report, bool needConsistent, int& status, std::ostream& out,
           std::ostream& err) {
    out << report.out;
    err << report.err;
    out.flush();
    err.flush();
    if (!report.succeeded || (needConsistent && !report.consistent)) status = kExitFailed;
}

// What converting one input left: its report, and its puzzle file waiting to be put in place.
struct ConvertedInput {
    std::string input;
    InputReport report;
    std::optional<StagedFile> file;
};

// How many converted files wait for one flush to disk. Each keeps a file open until it is put in
// place, and as many again may be converting, so a batch stays well inside the open-file limit.
size_t FlushBatchSize() {
    constexpr size_t kLargest = 1024;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kLargest;
    return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur) / 8, 1, kLargest);
}

// Flushes the batch's files to disk together, then puts each in place and prints each report, in
// the order the inputs were given, so that of inputs sharing an output the last one wins.
void FinishBatch(std::vector<ConvertedInput>& batch, int& status, std::ostream& out,
                 std::ostream& err) {
    std::vector<StagedFile*> files;
    for (ConvertedInput& converted : batch) {
        if (converted.file) files.push_back(&*converted.file);
    }
    FlushStagedFiles(files);
    for (ConvertedInput& converted : batch) {
        if (converted.file) {
            InputReport committed =
                Guarded(converted.input, [&](InputReport&) { converted.file->Commit(); });
            if (!committed.succeeded) converted.report = committed;
        }
        Print(converted.report, false, status, out, err);
    }
    batch.clear();
}

int Convert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    auto convertOne = [&](size_t i) {
        ConvertedInput converted{options.inputs[i], {}, {}};
        converted.report = Guarded(converted.input, [&](InputReport& report) {
            StagedConversion conversion =
                StageIt(OpenDescription(converted.input), OutputFor(options, converted.input));
            if (!conversion.messages.empty()) {
                report.err += MismatchReport(converted.input, conversion.messages);
            }
            // Last, so that a report that failed to be made leaves no file to put in place.
            converted.file = std::move(conversion.file);
        });
        return converted;
    };
    int status = kExitOk;
    size_t batchSize = FlushBatchSize();
    std::vector<ConvertedInput> batch;
    RunOrderedJobs<ConvertedInput>(options.inputs.size(), options.jobs, batchSize, convertOne,
                                   [&](ConvertedInput& converted) {
                                       batch.push_back(std::move(converted));
                                       if (batch.size() == batchSize) {
                                           FinishBatch(batch, status, out, err);
                                       }
                                   });
    FinishBatch(batch, status, out, err);
    return status;
}

int Check(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    auto checkOne = [&](const std::string& input) {
        return Guarded(input, [&](InputReport& report) {
            std::vector<std::string> messages = CheckIt(OpenDescription(input));
            report.consistent = messages.empty();
            if (report.consistent) {
                report.out = input + ": the column and row hints agree\n";
            } else {
                for (const std::string& message : messages) report.out += AsTerminalText(message);
                report.out = input + ": the column and row hints disagree\n" + report.out;
            }
        });
    };
    int status = kExitOk;
    // A check holds no file open, so any number of results may wait.
    RunOrderedJobs<InputReport>(
        options.inputs.size(), options.jobs, options.inputs.size(),
        [&](size_t i) { return checkOne(options.inputs[i]); },
        [&](InputReport& report) { Print(report, true, status, out, err); });
    return status;
}

int Dump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
    InputReport report = Guarded(options.puzzle, [&](InputReport&) {
        if (options.output.empty()) {
            DumpPuzzleFile(std::filesystem::path(options.puzzle), out);
        } else {
            DumpPuzzleFileTo(options.puzzle, options.output);
        }
    });
    err << report.err;
    return report.succeeded ? kExitOk : kExitFailed;
}

// Mistakes in the arguments that the parser cannot see; empty when there are none.
std::string ConvertUsageProblem(const ConvertOptions& options) {
    bool readsStandardInput = std::ranges::count(options.inputs, kStandardInput) > 0;
    if (!options.output.empty() && options.inputs.size() > 1) {
        return "-o names one puzzle file, but " + std::to_string(options.inputs.size()) +
               " inputs were given; leave -o out to write each beside its description";
    }
    if (readsStandardInput && options.inputs.size() > 1) {
        return "'-' (standard input) can only be converted on its own";
    }
    if (readsStandardInput && options.output.empty()) {
        return "reading standard input needs -o OUTPUT to name the puzzle file";
    }
    return {};
}

void AddInputs(CLI::App& command, ConvertOptions& options) {
    command.add_option("INPUT", options.inputs, "description files; '-' reads standard input")
        ->required();
    command
        .add_option("-j,--jobs", options.jobs,
                    "how many inputs to work on at once (default: the number of processors)")
        ->check(CLI::PositiveNumber);
}

std::string FailureMessage(const CLI::App*, const CLI::Error& error) {
    return ErrorLine(error.what()) + "Run with --help for more information.\n";
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Hintloom turns hand-written multi-colour nonogram descriptions into .tsq puzzle files\n"
        "and checks that every colour covers as many squares in the columns as in the rows.",
        kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + HINTLOOM_VERSION);
    app.require_subcommand(1);
    app.failure_message(FailureMessage);

    ConvertOptions convertOptions;
    CLI::App* convert = app.add_subcommand(
        "convert", "Convert each description into a puzzle file (INPUT with the extension .tsq)");
    AddInputs(*convert, convertOptions);
    convert->add_option("-o,--output", convertOptions.output,
                        "the puzzle file to write, for a single INPUT");

    ConvertOptions checkOptions;
    CLI::App* check =
        app.add_subcommand("check", "Read and check descriptions without writing anything");
    AddInputs(*check, checkOptions);

    DumpOptions dumpOptions;
    CLI::App* dump = app.add_subcommand("dump", "Print the head of a puzzle file as text");
    dump->add_option("PUZZLE", dumpOptions.puzzle, "the puzzle file")->capture_default_str();
    dump->add_option("-o,--output", dumpOptions.output,
                     "the text file to write (default: standard output)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error, out, err);
        return status == 0 ? kExitOk : kExitUsage;
    }

    if (*convert) {
        std::string problem = ConvertUsageProblem(convertOptions);
        if (!problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        return Convert(convertOptions, out, err);
    }
    if (*check) return Check(checkOptions, out, err);
    return Dump(dumpOptions, out, err);
}

int RunCliOnStandardStreams(const std::vector<std::string>& args) {
    StandardOutput output;
    std::ostream out(&output);
    int status = RunCli(args, out, std::cerr);
    if (int error = output.Close(); error != 0) {
        std::cerr << ErrorLine(std::string("cannot write standard output: ") +
                               std::strerror(error));
        return status == kExitOk ? kExitFailed : status;
    }
    return status;
}

}  // namespace hintloom
