/*
 * Reads picture files into pixels or puzzles and writes a puzzle's solution as a PNG, with the
 * loaded codec doing the decoding and encoding and each failure text it returns thrown as a
 * Failure.
 */
#include "workbench/image_files.h"

#include "base/failure.h"
#include "formats/image/whole_image.h"
#include "workbench/image_module.h"
#include "workbench/solved_picture.h"

namespace hintloom {

namespace {

[[noreturn]] void RefuseLargeFile(const std::string& name) {
    throw Failure(name, "holds more than 64 MiB, more than any picture a puzzle can be made of");
}

}  // namespace

Pixels ReadPixels(const TextSource& source) {
    if (source.size() > kMaxImageFileBytes) RefuseLargeFile(source.name());
    // Asking for one byte past the limit, 67108865, lets the next check catch a source that yields
    // more than its size() told.
    std::string bytes =
        source.HoldsText() ? source.text() : FirstBytes(source, kMaxImageFileBytes + 1);
    if (bytes.size() > kMaxImageFileBytes) RefuseLargeFile(source.name());
    // Both checks run before the loop and before the decoder sees the bytes; the size reason wins
    // when both apply.
    for (const std::string& why : {WhyNotImageSizeInHeader(bytes), WhyNotWholeImage(bytes)}) {
        if (!why.empty()) throw Failure(source.name(), why);
    }
    DecodedImage decoded = LoadedImageCodec().Decode(bytes);
    if (!decoded.failure.empty()) throw Failure(source.name(), decoded.failure);
    // A member of a local is not moved by a plain return, so without std::move the pixels would be
    // copied.
    return std::move(decoded.pixels);
}

ImagePuzzle ReadImagePuzzle(const TextSource& source, int mostColours) {
    return PuzzleFromPixels(ReadPixels(source), source.name(), mostColours);
}

std::string PngOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                          const Remedies& remedies) {
    Pixels pixels = PixelsOfPicture(puzzle, UniquePicture(puzzle, timeLimit, remedies));
    EncodedImage encoded = LoadedImageCodec().EncodePng(pixels);
    if (!encoded.failure.empty()) throw Failure(puzzle.source, encoded.failure);
    return std::move(encoded.bytes);
}

}  // namespace hintloom
