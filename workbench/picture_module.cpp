#include "workbench/picture_module.h"

#include <memory>

#include "base/failure.h"
#include "workbench/module_loader.h"

namespace hintloom {

namespace {

std::unique_ptr<PictureCodec> LoadPictureCodec() {
    auto make = reinterpret_cast<MakePictureCodecFunction>(
        LoadModuleEntry(kPictureModule, kMakePictureCodecSymbol, "picture reader"));
    std::unique_ptr<PictureCodec> codec(make());
    if (!codec) throw Failure(kPictureModule, "cannot start Qt's image readers");
    return codec;
}

}  // namespace

const PictureCodec& LoadedPictureCodec() {
    // A failed load throws out of the initialisation, which the next call then tries again.
    static const std::unique_ptr<PictureCodec> codec = LoadPictureCodec();
    return *codec;
}

}  // namespace hintloom
