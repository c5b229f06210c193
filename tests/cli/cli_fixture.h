#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace hintloom::testing {

// Runs the built hintloom-cli on files in a folder of the test's own.
class CliFolderTest : public ::testing::Test {
  protected:
    ProcessResult Run(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), HINTLOOM_CLI);
        return RunProgram(args, input);
    }
    std::string At(const std::string& name) const { return (folder_ / name).string(); }

    TempFolder folder_;
};

}  // namespace hintloom::testing
