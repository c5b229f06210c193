#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>

#include "base/version.h"
#include "cli/command.h"
#include "cli/reports.h"
#include "cli/standard_output.h"

namespace hintloom {

namespace {

std::string FailureMessage(const CLI::App*, const CLI::Error& error) {
    return ErrorLine(error.what()) + "Run with --help for more information.\n";
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Hintloom turns hand-written multi-colour nonogram descriptions into .tsq puzzle files,\n"
        "tells whether their hints give exactly one picture, and imports .non files.",
        kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
    app.require_subcommand(1);
    app.failure_message(FailureMessage);

    std::vector<std::pair<CLI::App*, std::unique_ptr<Command>>> commands;
    for (const CommandEntry& entry : kCommands) {
        std::unique_ptr<Command> command = entry.make();
        CLI::App* subcommand = app.add_subcommand(entry.name, entry.summary);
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
