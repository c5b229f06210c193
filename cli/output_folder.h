#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/safe_file.h"

namespace CLI {
class App;
}

namespace hintloom {

// Where a batch writes when no -o names a file: beside each input, in --output-dir, or with
// --keep-folders in --output-dir under the folder each input is in, so that a tree of inputs
// with repeated names keeps them apart.
struct OutputFolder {
    std::string folder;
    bool keepFolders = false;

    bool given() const { return !folder.empty(); }
};

// --output-dir and --keep-folders; `what` is what is written there ("each description").
void AddOutputFolder(CLI::App& command, OutputFolder& options, const std::string& what);

// What is wrong with the options for these inputs, or "": --keep-folders without --output-dir, an
// input it cannot mirror (an absolute path, or one that climbs out with ".."), an --output-dir
// that is a file.
std::string OutputFolderUsageProblem(const OutputFolder& options,
                                     const std::vector<std::string>& inputs);

// The folder the outputs of `input` go to.
std::filesystem::path FolderFor(const OutputFolder& options, const std::string& input);

// Makes the folder `output` goes in, as mkdir -p would, when it is under --output-dir; a Failure
// naming it when it cannot be made, or when under --keep-folders a link below --output-dir leads
// to it. Under --keep-folders the target holds that folder open as it was checked, so that a link
// swapped in along the path afterwards is never followed.
OutputTarget MakeFolderFor(const OutputFolder& options, const std::filesystem::path& output);

// The same for outputs that may share a folder, which is then opened once for them all.
std::vector<OutputTarget> MakeFoldersFor(const OutputFolder& options,
                                         const std::vector<std::string>& outputs);

}  // namespace hintloom
