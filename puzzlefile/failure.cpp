#include "puzzlefile/failure.h"

namespace hintloom {

namespace {

std::string Located(const std::string& file, int line, const std::string& reason) {
    std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
    return where + ": " + reason;
}

}  // namespace

Failure::Failure(std::string file, int line, std::string reason)
    : std::runtime_error(Located(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace hintloom
