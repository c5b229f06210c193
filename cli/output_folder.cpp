#include "cli/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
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

[[noreturn]] void RefuseFolder(const std::filesystem::path& folder, const std::string& why) {
    throw Failure(Clipped(folder.string(), kLongestPathBytes), why);
}

// Makes the folders of `below` under `top`, each opened as it is made without following a link,
// so that a link planted there (to another user's folder, say) never takes the output out of
// `top`; the last stays open.
std::shared_ptr<const OpenFolder> MakeFoldersBelow(const std::filesystem::path& top,
                                                   const std::filesystem::path& below) {
    int fd = open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RefuseFolder(top, std::string("cannot open: ") + std::strerror(errno));
    auto at = std::make_shared<const OpenFolder>(fd, top);
    std::filesystem::path reached = top;
    for (const std::filesystem::path& part : below) {
        if (part == ".") continue;
        reached /= part;
        if (mkdirat(at->fd(), part.c_str(), 0777) != 0 && errno != EEXIST) {
            RefuseFolder(reached, std::string("cannot make the folder to write in: ") +
                                      std::strerror(errno));
        }
        int next = openat(at->fd(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            struct stat info {};
            bool link = fstatat(at->fd(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISLNK(info.st_mode);
            RefuseFolder(reached, link ? "is a link; --keep-folders follows no link under "
                                         "--output-dir, so that it writes nowhere outside it"
                                       : std::string("cannot open the folder to write in: ") +
                                             std::strerror(errno));
        }
        at = std::make_shared<const OpenFolder>(next, reached);
    }
    return at;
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

OutputTarget MakeFolderFor(const OutputFolder& options, const std::filesystem::path& output) {
    if (!options.given()) return output;
    std::filesystem::path top(options.folder);
    std::filesystem::path folder = options.keepFolders ? top : output.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) RefuseFolder(folder, "cannot make the folder to write in: " + error.message());
    if (!options.keepFolders) return output;
    return {output, MakeFoldersBelow(top, output.parent_path().lexically_relative(top))};
}

std::vector<OutputTarget> MakeFoldersFor(const OutputFolder& options,
                                         const std::vector<std::string>& outputs) {
    std::vector<OutputTarget> targets;
    for (const std::string& output : outputs) {
        std::filesystem::path path(output);
        if (!targets.empty() && targets.back().path.parent_path() == path.parent_path()) {
            targets.emplace_back(path, targets.back().folder);
        } else {
            targets.push_back(MakeFolderFor(options, path));
        }
    }
    return targets;
}

}  // namespace hintloom
