#include "workbench/renderer_module.h"

#include "base/failure.h"
#include "workbench/module_loader.h"

namespace hintloom {

std::unique_ptr<Renderer> LoadRenderer() {
    auto make = reinterpret_cast<MakeRendererFunction>(
        LoadModuleEntry(kRendererModule, kMakeRendererSymbol, "renderer"));
    std::unique_ptr<Renderer> renderer(make());
    if (!renderer) throw Failure(kRendererModule, "cannot start Qt's offscreen platform");
    return renderer;
}

}  // namespace hintloom
