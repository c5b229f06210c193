#pragma once

#include <optional>
#include <string>

#include "base/failure.h"
#include "base/file_identity.h"
#include "base/source.h"

namespace hintloom {

// An input named "-" is standard input, as every front end that takes names of files spells it.
inline constexpr const char* kStandardInput = "-";

// How messages name an input: as given, but standard input as every command names it.
inline std::string ShownName(const std::string& input) {
    return input == kStandardInput ? kStandardInputName : Clipped(input, kLongestPathBytes);
}

// The file an input leads to, standard input's for "-"; nothing when there is none.
std::optional<FileIdentity> IdentityOfInput(const std::string& input);

// The description named `input`; "-" is standard input.
TextSource OpenDescription(const std::string& input);

}  // namespace hintloom
