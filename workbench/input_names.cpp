#include "workbench/input_names.h"

#include <unistd.h>

namespace hintloom {

std::optional<FileIdentity> IdentityOfInput(const std::string& input) {
    return input == kStandardInput ? IdentityOf(STDIN_FILENO)
                                   : IdentityOf(std::filesystem::path(input));
}

TextSource OpenDescription(const std::string& input) {
    return input == kStandardInput ? TextSource::FromStandardInput() : TextSource::FromPath(input);
}

}  // namespace hintloom
