#include "workbench/renderer_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "base/failure.h"

namespace hintloom {

namespace {

// Beside the program, as the build tree and an installation both lay it out. By its full path
// rather than the program's RUNPATH, which a sanitizer's own dlopen does not see.
std::string ModulePath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kRendererModule;  // then on the library path, if anywhere
    return (program.parent_path() / HINTLOOM_RENDER_MODULE_FROM_PROGRAM / kRendererModule)
        .lexically_normal()
        .string();
}

}  // namespace

std::unique_ptr<Renderer> LoadRenderer() {
    // Never unloaded: Qt leaves work in it for the process's exit.
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw Failure("the renderer", dlerror());
    auto make = reinterpret_cast<MakeRendererFunction>(dlsym(module, kMakeRendererSymbol));
    if (make == nullptr) {
        throw Failure(kRendererModule, std::string("is no renderer of this program: it lacks ") +
                                           kMakeRendererSymbol);
    }
    std::unique_ptr<Renderer> renderer(make());
    if (!renderer) throw Failure(kRendererModule, "cannot start Qt's offscreen platform");
    return renderer;
}

}  // namespace hintloom
