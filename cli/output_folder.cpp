#include "cli/output_folder.h"

#include <CLI/CLI.hpp>
#include <system_error>

#include "base/failure.h"
#include "cli/inputs.h"
#include "cli/outputs.h"

namespace hintloom {

namespace {

// Mirrored under --output-dir, such an input would land outside it or over another's output.
bool CanMirror(const std::filesystem::path& input) {
    if (input.is_absolute()) return false;
    for (const std::filesystem::path& part : input.lexically_normal()) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void AddOutputFolder(CLI::App& command, OutputFolder& options, const std::string& what) {
    command.add_option("--output-dir", options.folder,
                       "the folder to write " + what +
                           " in (default: beside its INPUT); made when it does not exist");
    command.add_flag("--keep-folders", options.keepFolders,
                     "write under --output-dir in the folders the INPUTs are in, relative to "
                     "the current folder");
}

std::string OutputFolderUsageProblem(const OutputFolder& options,
                                     const std::vector<std::string>& inputs) {
    if (options.keepFolders && !options.given()) {
        return "--keep-folders mirrors the inputs' folders under --output-dir; name that folder";
    }
    if (options.keepFolders) {
        for (const std::string& input : inputs) {
            if (input == kStandardInput || CanMirror(input)) continue;
            return "--keep-folders mirrors folders below the current one, and " + Quoted(input) +
                   " is not; name it relative to the current folder, or run from a folder "
                   "above it";
        }
    }
    return options.given() ? OutputFolderProblem("--output-dir", options.folder) : "";
}

std::filesystem::path FolderFor(const OutputFolder& options, const std::string& input) {
    std::filesystem::path parent = std::filesystem::path(input).parent_path();
    if (!options.given()) return parent;
    std::filesystem::path folder(options.folder);
    if (!options.keepFolders) return folder;
    std::filesystem::path mirrored = parent.lexically_normal();
    return mirrored == "." ? folder : folder / mirrored;
}

void MakeFolderFor(const OutputFolder& options, const std::filesystem::path& output) {
    if (!options.given()) return;
    std::filesystem::path folder = output.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw Failure(Clipped(folder.string(), kLongestPathBytes),
                      "cannot make the folder to write in: " + error.message());
    }
}

}  // namespace hintloom
