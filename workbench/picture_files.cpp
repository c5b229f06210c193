#include "workbench/picture_files.h"

#include "base/failure.h"
#include "formats/picture/whole_picture.h"
#include "workbench/picture_module.h"
#include "workbench/solved_picture.h"

namespace hintloom {

namespace {

[[noreturn]] void RefuseLargeFile(const std::string& name) {
    throw Failure(name, "holds more than 64 MiB, more than any picture a puzzle can be made of");
}

}  // namespace

Pixels ReadPixels(const TextSource& source) {
    if (source.size() > kMaxPictureFileBytes) RefuseLargeFile(source.name());
    std::string bytes =
        source.HoldsText() ? source.text() : FirstBytes(source, kMaxPictureFileBytes + 1);
    if (bytes.size() > kMaxPictureFileBytes) RefuseLargeFile(source.name());
    for (const std::string& why : {WhyNotPictureSizeInHeader(bytes), WhyNotWholePicture(bytes)}) {
        if (!why.empty()) throw Failure(source.name(), why);
    }
    DecodedPicture decoded = LoadedPictureCodec().Decode(bytes);
    if (!decoded.failure.empty()) throw Failure(source.name(), decoded.failure);
    return std::move(decoded.pixels);
}

PicturePuzzle ReadPicturePuzzle(const TextSource& source, int mostColours) {
    return PuzzleFromPixels(ReadPixels(source), source.name(), mostColours);
}

std::string PngOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit) {
    Pixels pixels = PixelsOfPicture(puzzle, UniquePicture(puzzle, timeLimit));
    EncodedPicture encoded = LoadedPictureCodec().EncodePng(pixels);
    if (!encoded.failure.empty()) throw Failure(puzzle.source, encoded.failure);
    return std::move(encoded.bytes);
}

}  // namespace hintloom
