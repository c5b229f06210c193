#include "workbench/input_names.h"

#include <unistd.h>

namespace hintloom {

std::optional<FileIdentity> IdentityOfInput(const std::string& input) {
    return input == kStandardInput ? IdentityOf(STDIN_FILENO)
                                   : IdentityOf(std::filesystem::path(input));
}

DescriptionSource OpenDescription(const std::string& input) {
    return input == kStandardInput ? DescriptionSource::FromStandardInput()
                                   : DescriptionSource::FromPath(input);
}

}  // namespace hintloom
