#pragma once

namespace hintloom {

// What every front end's process ends with, so that scripts read them all alike.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

}  // namespace hintloom
