#pragma once

#include <string>

namespace hintloom {

// The entry point `symbol` of the module `file`, which lies where the build tree and an
// installation both put it relative to the program; loaded once and never unloaded, since Qt
// leaves work in it for the process's exit. A Failure naming the `kind` of module ("renderer")
// when it cannot be loaded or lacks the entry point.
void* LoadModuleEntry(const char* file, const char* symbol, const std::string& kind);

}  // namespace hintloom
