#include "workbench/image_module.h"

#include <memory>

#include "base/failure.h"
#include "workbench/module_loader.h"

namespace hintloom {

namespace {

std::unique_ptr<ImageCodec> LoadImageCodec() {
    auto make = reinterpret_cast<MakeImageCodecFunction>(
        LoadModuleEntry(kImageModule, kMakeImageCodecSymbol, "picture reader"));
    std::unique_ptr<ImageCodec> codec(make());
    if (!codec) throw Failure(kImageModule, "cannot start Qt's image readers");
    return codec;
}

}  // namespace

const ImageCodec& LoadedImageCodec() {
    // A failed load throws out of the initialisation, which the next call then tries again.
    static const std::unique_ptr<ImageCodec> codec = LoadImageCodec();
    return *codec;
}

}  // namespace hintloom
