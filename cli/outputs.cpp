#include "cli/outputs.h"

#include <algorithm>

#include "base/safe_file.h"
#include "cli/inputs.h"

namespace hintloom {

std::string OneOutputProblem(const std::vector<std::string>& inputs, bool namesOneFile,
                             const std::string& what, const std::string& hint) {
    if (namesOneFile && inputs.size() > 1) {
        return "-o names one " + what + ", but " + std::to_string(inputs.size()) +
               " inputs were given" + hint;
    }
    if (!namesOneFile && std::ranges::count(inputs, kStandardInput) > 0) {
        return "reading standard input needs -o OUTPUT to name the " + what;
    }
    return {};
}

std::string OutputFolderProblem(const std::string& option, const std::string& folder) {
    // Without the trailing slash, which would make a file there look like nothing at all.
    std::string named = folder;
    while (named.size() > 1 && named.ends_with('/')) named.pop_back();
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(named, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return {};
    std::string what = std::filesystem::is_regular_file(status) ? "is a file" : "is not a folder";
    return Printable(option + " " + folder + ": " + what +
                     "; name the folder to write in, or leave it out to write beside each input");
}

void RefuseToOverwriteInput(const std::string& output, const std::optional<FileIdentity>& input) {
    if (output != kStandardOutput) RefuseToWriteOver(output, input, "the input", "with -o OUTPUT");
}

void WriteOutput(const OutputTarget& output, const char* what, const std::string& bytes,
                 InputReport& report) {
    if (output.path == kStandardOutput) {
        report.out += bytes;
        return;
    }
    ReplaceFile(output, what, [&](ByteSink& sink) { sink.Write(bytes.data(), bytes.size()); });
}

}  // namespace hintloom
