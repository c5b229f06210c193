#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "base/source.h"
#include "formats/image/image_puzzle.h"
#include "workbench/remedies.h"

namespace hintloom {

// More than any picture within WhyNotImageSize needs, even as an uncompressed BMP.
inline constexpr uint64_t kMaxImageFileBytes = uint64_t{64} << 20;

// The pixels of the picture file `source`, decoded by the picture module; a Failure naming it when
// it is too large, is no picture, or cannot be read.
Pixels ReadPixels(const TextSource& source);

// The puzzle the picture file `source` makes, see PuzzleFromPixels, with what was merged.
ImagePuzzle ReadImagePuzzle(const TextSource& source, int mostColours = kMaxColours);

// The puzzle's one picture (see UniquePicture) as the bytes of a PNG file, one pixel a square.
std::string PngOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                          const Remedies& remedies);

}  // namespace hintloom
