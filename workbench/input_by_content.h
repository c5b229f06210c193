#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/source.h"
#include "conversion/write_it.h"
#include "model/puzzle.h"
#include "workbench/remedies.h"

namespace hintloom {

struct ImportFormat;

// Whether the file `path` names starts as every puzzle file does; false when it cannot be read.
bool StartsAsPuzzleFile(const std::string& path);

// How a puzzle file's colours, which have no codes, are named: not at all, or by their RGB
// ("#E63946"), for messages.
enum class PuzzleFileColours { Unnamed, NamedByRgb };

// `input` as named on the command line ("-" is standard input), read as what its content shows
// it is: a puzzle file, a description, or a file of a format import reads that holds one puzzle.
// A Failure when it cannot be read.
// A file of several puzzles is refused, with the front end's `remedies.readOneByOne`.
CheckedPuzzle ReadByContent(const std::string& input, PuzzleFileColours colours,
                            const Remedies& remedies);

// The same of a text already read, as standard input can be only once.
CheckedPuzzle ReadSourceByContent(const TextSource& source, PuzzleFileColours colours,
                                  const Remedies& remedies);

// As ReadByContent, but every puzzle of a file that holds several, in its order, as import reads
// them.
std::vector<CheckedPuzzle> ReadEveryPuzzleByContent(const std::string& input,
                                                    PuzzleFileColours colours);
std::vector<CheckedPuzzle> ReadEveryPuzzleOfSource(const TextSource& source,
                                                   PuzzleFileColours colours);

// The goal a .non file gives (`goal` after its clues) when it reads as a description too, as one
// often does, which keeps no picture; empty when it gives none.
std::vector<uint8_t> GoalOfUnmarkedSource(const TextSource& source);

// What a source that failed to read as a description is instead: a puzzle file, a file of a
// format import reads, or neither.
struct OtherFormat {
    bool puzzleFile = false;
    const ImportFormat* imported = nullptr;
};
OtherFormat OtherFormatOf(const TextSource& source);

}  // namespace hintloom
