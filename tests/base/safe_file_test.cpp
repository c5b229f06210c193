#include "base/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

std::shared_ptr<const OpenFolder> Opened(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << folder;
    return std::make_shared<const OpenFolder>(fd, folder);
}

// Another user who may write above the folder swaps it for a link to one of theirs: before the
// file is staged, or between staging and putting it in place. A file written in the held folder
// lands there either way, over the file it replaces, and nothing reaches the linked folder.
TEST(StageFile, WritesInTheHeldFolderWhateverIsSwappedInAlongItsPath) {
    for (bool swappedBeforeStaging : {true, false}) {
        for (bool replacing : {true, false}) {
            testing::TempFolder temp;
            const std::filesystem::path top = temp.path();
            std::filesystem::create_directories(top / "out/sub");
            std::filesystem::create_directories(top / "theirs");
            if (replacing) WriteBytes(top / "out/sub/p.txt", "old");
            std::shared_ptr<const OpenFolder> held = Opened(top / "out/sub");
            auto swap = [&] {
                std::filesystem::rename(top / "out/sub", top / "out/moved");
                std::filesystem::create_directory_symlink(top / "theirs", top / "out/sub");
            };
            if (swappedBeforeStaging) swap();
            StagedFile staged = StageFile(OutputTarget(top / "out/sub/p.txt", held), "a text",
                                          [](ByteSink& sink) { sink.Write("new", 3); });
            if (!swappedBeforeStaging) swap();
            staged.Commit();
            EXPECT_EQ(ReadBytes(top / "out/moved/p.txt"), "new");
            EXPECT_TRUE(std::filesystem::is_empty(top / "theirs"))
                << swappedBeforeStaging << replacing;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(top / "out/moved"), {}), 1);
        }
    }
}

}  // namespace
}  // namespace hintloom
