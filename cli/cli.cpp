#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>

#include "base/failure.h"
#include "base/version.h"
#include "cli/command.h"
#include "cli/reports.h"
#include "cli/standard_output.h"

namespace hintloom {

namespace {

// Every command of kCommands, in its order: "convert, check, ... or suggest".
std::string CommandNames() {
    std::string names;
    const std::size_t count = std::size(kCommands);
    for (std::size_t i = 0; i < count; ++i) {
        names += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        names += kCommands[i].name;
    }
    return names;
}

// CLI11 answers an unknown first word, command or option alike, with "A subcommand is required";
// name the word and what would have been taken.
std::string UsageMistake(const CLI::App& app, const CLI::Error& error) {
    if (!app.get_subcommands().empty() || !dynamic_cast<const CLI::RequiredError*>(&error))
        return ClippedWords(error.what());
    const std::vector<std::string> unknown = app.remaining();
    if (unknown.empty()) return "no command given; the command is one of " + CommandNames();
    const std::string& word = unknown.front();
    if (word.starts_with('-'))
        return Quoted(word) + " is not an option; " + kProgram +
               " takes --help, --version or a command: " + CommandNames();
    return Quoted(word) + " is not a command; the command is one of " + CommandNames();
}

std::string FailureMessage(const CLI::App* app, const CLI::Error& error) {
    return ErrorLine(UsageMistake(*app, error)) + "Run with --help for more information.\n";
}

// The command the arguments name: the first that is a command's name, as the parser takes it.
const CommandEntry* NamedCommand(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        for (const CommandEntry& entry : kCommands) {
            if (arg == entry.name) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Hintloom turns hand-written multi-colour nonogram descriptions into .tsq puzzle files,\n"
        "tells whether their hints give exactly one picture, imports and exports .non, XML and .g\n"
        "files, and draws clue sheets and solutions.",
        kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
    app.require_subcommand(1);
    app.failure_message(FailureMessage);

    // Only the command named gets its options: defining all of them would cost every call of any
    // one, and the program's help lists the others by their name and summary alone.
    const CommandEntry* named = NamedCommand(args);
    std::vector<std::pair<CLI::App*, std::unique_ptr<Command>>> commands;
    for (const CommandEntry& entry : kCommands) {
        CLI::App* subcommand = app.add_subcommand(entry.name, entry.summary);
        if (&entry != named) continue;
        std::unique_ptr<Command> command = entry.make();
        command->Define(*subcommand);
        commands.emplace_back(subcommand, std::move(command));
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error, out, err);
        return status == 0 ? kExitOk : kExitUsage;
    }
    for (auto& [subcommand, command] : commands) {
        if (*subcommand) return command->Run(out, err);
    }
    return kExitUsage;  // not reached: exactly one command is required
}

int RunCliOnStandardStreams(const std::vector<std::string>& args) {
    StandardOutput output;
    std::ostream out(&output);
    int status = RunCli(args, out, std::cerr);
    if (int error = output.Close(); error != 0) {
        std::cerr << ErrorLine(std::string("cannot write standard output: ") +
                               std::strerror(error));
        return status == kExitOk ? kExitFailed : status;
    }
    return status;
}

}  // namespace hintloom
