#include "formats/tsq/writer.h"

#include "formats/tsq/encoder.h"

namespace hintloom {

namespace {

constexpr std::string_view kPuzzleFileKind = "a puzzle file";

}  // namespace

StagedFile StagePuzzleFile(const PuzzleFileRecord& record, const OutputTarget& path) {
    return StageFile(path, kPuzzleFileKind, [&](ByteSink& sink) { EncodeRecord(record, sink); });
}

}  // namespace hintloom
