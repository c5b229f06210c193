#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/hintloom.h"
#include "fake_desktop.h"
#include "run_support.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

// Points the system's temporary folder, where the dump's fixed paths lie, at a folder of the
// test's own for as long as it lives.
class TemporaryFolderOverride {
  public:
    explicit TemporaryFolderOverride(const std::filesystem::path& folder) {
        if (const char* value = std::getenv("TMPDIR")) {
            previous_ = value;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        if (previous_) {
            setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

  private:
    std::optional<std::string> previous_;
};

TEST(LoadIt, DumpsTheFixedPuzzleFileIntoTheFixedTextFile) {
    testing::TempFolder folder;
    const TemporaryFolderOverride override(folder.path());
    testing::WriteBytes(folder / "test1.tsq",
                        testing::ReadBytes(testing::kGoldenFolder / "small.tsq"));
    testing::FakeDesktop desktop({});
    Hintloom form(desktop);
    form.LoadIt();
    EXPECT_EQ(testing::ReadBytes(folder / "test1_out.TXT"),
              testing::ReadBytes(testing::kGoldenFolder / "dump_small.txt"));
}

}  // namespace
}  // namespace hintloom
