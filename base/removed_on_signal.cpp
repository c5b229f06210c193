#include "base/removed_on_signal.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>

namespace hintloom {

// One name held, or free for the next. Slots are never freed, so that the handler can walk them
// at any moment without a lock.
struct HeldNameSlot {
    std::atomic<bool> taken{true};
    std::atomic<char*> path{nullptr};
    HeldNameSlot* next = nullptr;
};

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How long the handler waits for files being made on other threads to be held.
constexpr int kCreationWaitMs = 200;

std::atomic<HeldNameSlot*> gSlots{nullptr};
std::atomic<bool> gEnding{false};
std::atomic<int> gCreating{0};

HeldNameSlot* TakeSlot() {
    for (HeldNameSlot* slot = gSlots.load(); slot != nullptr; slot = slot->next) {
        bool taken = false;
        if (slot->taken.compare_exchange_strong(taken, true)) return slot;
    }
    auto* slot = new HeldNameSlot;
    slot->next = gSlots.load();
    while (!gSlots.compare_exchange_weak(slot->next, slot)) {
    }
    return slot;
}

// Only calls that are safe in a signal handler. A file being made on another thread is held by
// the time its creation ends; one interrupted on this thread never ends, hence the bound.
void RemoveHeldFilesAndEnd(int signal) {
    gEnding = true;
    timespec millisecond{0, 1'000'000};
    for (int waited = 0; waited < kCreationWaitMs && gCreating.load() > 0; ++waited) {
        nanosleep(&millisecond, nullptr);
    }
    for (HeldNameSlot* slot = gSlots.load(); slot != nullptr; slot = slot->next) {
        if (char* path = slot->path.load()) unlink(path);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

void InstallHandlers() {
    struct sigaction handler {};
    handler.sa_handler = RemoveHeldFilesAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int signal : kSignals) sigaddset(&handler.sa_mask, signal);
    handler.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        sigaction(signal, &handler, nullptr);
    }
}

// The process is ending on a signal and its handler may have walked the names already: a file
// made now would be left behind.
[[noreturn]] void AwaitTheEnd() {
    for (;;) pause();
}

char* CopyOf(const std::string& text) {
    auto* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept
    : slot_(std::exchange(other.slot_, nullptr)), path_(std::move(other.path_)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        Release();
        slot_ = std::exchange(other.slot_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

RemovedOnSignal::~RemovedOnSignal() { Release(); }

bool RemovedOnSignal::Create(const std::filesystem::path& path,
                             const std::function<bool()>& create) {
    Release();
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    char* copy = CopyOf(path.string());
    ++gCreating;
    if (gEnding) AwaitTheEnd();
    slot_ = TakeSlot();
    path_ = path;
    slot_->path = copy;
    bool made = create();
    int error = errno;
    --gCreating;
    if (!made) Release();
    errno = error;
    return made;
}

void RemovedOnSignal::Release() {
    if (slot_ == nullptr) return;
    char* path = slot_->path.exchange(nullptr);
    slot_->taken = false;
    slot_ = nullptr;
    // A handler that has begun may still be reading it.
    if (!gEnding) delete[] path;
}

}  // namespace hintloom
