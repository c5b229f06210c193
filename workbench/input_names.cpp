#include "workbench/input_names.h"

namespace hintloom {

DescriptionSource OpenDescription(const std::string& input) {
    return input == kStandardInput ? DescriptionSource::FromStandardInput()
                                   : DescriptionSource::FromPath(input);
}

}  // namespace hintloom
