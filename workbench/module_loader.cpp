#include "workbench/module_loader.h"

#include <dlfcn.h>

#include <filesystem>

#include "base/failure.h"

namespace hintloom {

namespace {

// Beside the program, as the build tree and an installation both lay it out. By its full path
// rather than the program's RUNPATH, which a sanitizer's own dlopen does not see.
std::string ModulePath(const char* file) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return file;  // then on the library path, if anywhere
    return (program.parent_path() / HINTLOOM_MODULE_FROM_PROGRAM / file)
        .lexically_normal()
        .string();
}

}  // namespace

void* LoadModuleEntry(const char* file, const char* symbol, const std::string& kind) {
    void* module = dlopen(ModulePath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw Failure("the " + kind, dlerror());
    void* entry = dlsym(module, symbol);
    if (entry == nullptr) {
        throw Failure(file, "is no " + kind + " of this program: it lacks " + std::string(symbol));
    }
    return entry;
}

}  // namespace hintloom
