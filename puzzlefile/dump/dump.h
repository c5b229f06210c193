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

// Dumps `puzzle` into the text file `text`, created or emptied. The temporary folder is shared by
// every user, so the text file is never written through a symbolic link and must be a regular
// file of the current user with one link. A failure of the dump leaves an existing text file as
// it was.
void DumpPuzzleFileTo(const std::filesystem::path& puzzle, const std::filesystem::path& text);

}  // namespace hintloom
