#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace hintloom {

// One command of hintloom-cli (convert, check, render...), in a file of its own.
class Command {
  public:
    virtual ~Command() = default;
    // Declares the command's arguments and options on its subcommand.
    virtual void Define(CLI::App& command) = 0;
    // Runs once the command line has been parsed; returns the exit status.
    virtual int Run(std::ostream& out, std::ostream& err) = 0;
};

struct CommandEntry {
    const char* name;
    const char* summary;
    std::unique_ptr<Command> (*make)();
};

std::unique_ptr<Command> MakeConvertCommand();
std::unique_ptr<Command> MakeCheckCommand();
std::unique_ptr<Command> MakeDumpCommand();
std::unique_ptr<Command> MakeExportCommand();
std::unique_ptr<Command> MakeImportCommand();
std::unique_ptr<Command> MakeRenderCommand();
std::unique_ptr<Command> MakeSuggestCommand();

// Every command, in the order --help lists them.
inline constexpr CommandEntry kCommands[] = {
    {"convert", "Convert each description into a puzzle file (INPUT with the extension .tsq)",
     MakeConvertCommand},
    {"check", "Say whether each puzzle, in any format read, gives exactly one picture",
     MakeCheckCommand},
    {"dump", "Print the head of a puzzle file as text", MakeDumpCommand},
    {"import",
     "Write a description for each puzzle of a .non, XML or .g file, character picture or picture",
     MakeImportCommand},
    {"export",
     "Write a puzzle file or a description as a description, .non, XML or .g file, its picture "
     "as characters or PNG, or a Pattern game ID",
     MakeExportCommand},
    {"render", "Draw each puzzle's clue sheet, solution or line-logic grid as PNG, SVG or PDF",
     MakeRenderCommand},
    {"suggest",
     "Propose edits of each puzzle's picture that make its hints give it alone, or of hints that "
     "give no picture, best first",
     MakeSuggestCommand},
};

}  // namespace hintloom
