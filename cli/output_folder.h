#pragma once

#include <filesystem>
#include <string>
#include <vector>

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
// to it.
void MakeFolderFor(const OutputFolder& options, const std::filesystem::path& output);

}  // namespace hintloom
