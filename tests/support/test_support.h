#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace hintloom::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of everything in the folder, to see that nothing was left behind.
    std::set<std::string> Names() const;

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

struct ProcessResult {
    int status = -1;  // the exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with `input` on its standard input and collects what it prints.
ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& input = "");

// what() of the Failure that `action` throws, or "no failure" when it throws none.
std::string FailureText(const std::function<void()>& action);

// A valid description of a width × height grid with a run of length 0 in every column and row.
std::string EmptyGridDescription(int width, int height);

// How many times `part` occurs in `text`, overlaps counted.
size_t CountOf(const std::string& text, const std::string& part);

}  // namespace hintloom::testing
