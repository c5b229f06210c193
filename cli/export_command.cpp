#include "base/file_identity.h"
#include "base/safe_file.h"
#include "cli/check_input.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/reports.h"
#include "formats/description/writer.h"

namespace hintloom {

namespace {

// The output name proposed for an input: its file name's extension replaced by "txt".
std::filesystem::path ProposedDescriptionPath(const std::filesystem::path& input) {
    std::filesystem::path proposed = input;
    return proposed.replace_extension("txt");
}

class ExportCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        command
            .add_option("INPUT", input_,
                        "a description or a .tsq puzzle file; '-' reads "
                        "standard input")
            ->required();
        command.add_option("--to", format_, "the format to write")
            ->check(CLI::IsMember({"description"}))
            ->required();
        command.add_option("-o,--output", output_,
                           "the file to write (default: INPUT with the extension .txt)");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (input_ == kStandardInput && output_.empty()) {
            err << ErrorLine("reading standard input needs -o OUTPUT to name the file to write");
            return kExitUsage;
        }
        int status = kExitOk;
        Print(Guarded(input_, [&](InputReport&) { Export(); }), status, out, err);
        return status;
    }

  private:
    void Export() const {
        std::filesystem::path output =
            output_.empty() ? ProposedDescriptionPath(input_) : std::filesystem::path(output_);
        if (input_ != kStandardInput &&
            LeadsTo(output, IdentityOf(std::filesystem::path(input_)))) {
            throw Failure(output.string(),
                          "is the input itself; choose another name with -o OUTPUT");
        }
        std::string text =
            DescriptionText(ReadByContent(input_, PuzzleFileColours::Unnamed).puzzle);
        ReplaceFile(output, "a description",
                    [&](ByteSink& sink) { sink.Write(text.data(), text.size()); });
    }

    std::string input_;
    std::string format_;
    std::string output_;
};

}  // namespace

std::unique_ptr<Command> MakeExportCommand() { return std::make_unique<ExportCommand>(); }

}  // namespace hintloom
