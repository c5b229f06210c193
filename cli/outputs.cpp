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

void RefuseToOverwriteInput(const std::string& output, const std::optional<FileIdentity>& input) {
    if (output != kStandardOutput) RefuseToWriteOver(output, input, "the input", "with -o OUTPUT");
}

void WriteOutput(const std::string& output, const char* what, const std::string& bytes,
                 InputReport& report) {
    if (output == kStandardOutput) {
        report.out += bytes;
        return;
    }
    ReplaceFile(output, what, [&](ByteSink& sink) { sink.Write(bytes.data(), bytes.size()); });
}

}  // namespace hintloom
