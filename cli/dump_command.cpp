#include <sstream>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "formats/tsq/dump/dump.h"
#include "workbench/input_names.h"

namespace hintloom {

namespace {

class DumpCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        command.add_option("PUZZLE", puzzle_,
                           "the puzzle file (default: test1.tsq in the temporary folder; '-' reads "
                           "standard input)");
        command.add_option("-o,--output", output_,
                           "the text file to write (default, and for '-': standard output)");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        InputReport report = Guarded(puzzle_, [&](InputReport& dumped) {
            // Found only now: a missing temporary folder is then a failure to report, not a crash.
            std::filesystem::path puzzle =
                puzzle_.empty() ? FixedDumpPuzzlePath() : std::filesystem::path(puzzle_);
            if (puzzle_ == kStandardInput) {
                DumpStandardInput(dumped);
            } else if (output_.empty() || output_ == kStandardOutput) {
                DumpPuzzleFile(puzzle, out);
            } else {
                DumpPuzzleFileTo(puzzle, output_);
            }
        });
        out << report.out;
        err << report.err;
        return report.succeeded ? kExitOk : kExitFailed;
    }

  private:
    // Standard input is read whole, within the bound every command keeps, before a byte is written.
    void DumpStandardInput(InputReport& report) const {
        std::string output = output_.empty() ? kStandardOutput : output_;
        RefuseToOverwriteInput(output, IdentityOfInput(kStandardInput));
        TextSource source = TextSource::FromStandardInput();
        std::istringstream puzzle(source.text());
        std::ostringstream text;
        DumpPuzzleFile(puzzle, source.name(), text);
        WriteOutput(output, "a dump", text.str(), report);
    }

    std::string puzzle_;
    std::string output_;
};

}  // namespace

std::unique_ptr<Command> MakeDumpCommand() { return std::make_unique<DumpCommand>(); }

}  // namespace hintloom
