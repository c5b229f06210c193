#pragma once

#include <cstdint>

namespace hintloom {

// The OPENFILENAME flags the run sets, with the values the file-dialog component takes.
inline constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr std::uint32_t OFN_EXPLORER = 0x00080000;

}  // namespace hintloom
