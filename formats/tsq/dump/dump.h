#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

namespace hintloom {

// Writes the dump text of the puzzle file read from `puzzle` (named `puzzleName` in failures) to
// `out`. Nothing is written when the head of the file cannot be read.
void DumpPuzzleFile(std::istream& puzzle, const std::string& puzzleName, std::ostream& out);

// Opens the puzzle file (a Failure naming it if it cannot be opened) and dumps it to `out`.
void DumpPuzzleFile(const std::filesystem::path& puzzle, std::ostream& out);

// The two fixed paths: test1.tsq and test1_out.TXT in the system's temporary folder.
std::filesystem::path FixedDumpPuzzlePath();
std::filesystem::path FixedDumpTextPath();

// Dumps `puzzle` into the text file `text`, replacing any file there only once the whole dump is
// on the disk: after any failure an existing text file is as it was. A link at `text` is replaced,
// never written through, and `text` may not lead to the puzzle file itself. Only a regular file is
// read as a puzzle file, and opening one never waits (a named pipe is refused).
void DumpPuzzleFileTo(const std::filesystem::path& puzzle, const std::filesystem::path& text);

}  // namespace hintloom
