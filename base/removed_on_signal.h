#pragma once

#include <filesystem>
#include <functional>

namespace hintloom {

struct HeldNameSlot;

// A file this process names only while it writes it (a temporary beside its target). Should
// SIGINT, SIGTERM or SIGHUP end the process while the name is held, the file is removed first and
// the process then ends as the signal would have ended it. A signal whose action the process was
// started with or has set (ignored, or handled elsewhere) is left alone.
class RemovedOnSignal {
  public:
    RemovedOnSignal() = default;
    RemovedOnSignal(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    ~RemovedOnSignal();

    // Holds `path` and runs `create`, which makes the file there; a signal at any moment either
    // finds no file yet or removes it. When create returns false (errno set) nothing is held.
    bool Create(const std::filesystem::path& path, const std::function<bool()>& create);

    // Stops holding the name: the file was put in its place or removed.
    void Release();

    bool held() const { return slot_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

  private:
    HeldNameSlot* slot_ = nullptr;
    std::filesystem::path path_;
};

}  // namespace hintloom
