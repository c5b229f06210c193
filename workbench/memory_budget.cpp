#include "workbench/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

namespace hintloom {

namespace {

constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();

uint64_t AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") return kilobytes * 1024;
    }
    return kUnknown;
}

uint64_t AddressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    if (!(statm >> pages)) return kUnknown;
    uint64_t used = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

MemoryBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}

MemoryBudget::Share::~Share() {
    if (budget_ != nullptr) budget_->GiveBack(bytes_);
}

MemoryBudget::Share MemoryBudget::Take(uint64_t bytes) {
    std::unique_lock lock(mutex_);
    uint64_t ticket = nextTicket_++;
    changed_.wait(lock, [&] {
        return served_ == ticket && (holders_ == 0 || bytes <= total_ - std::min(taken_, total_));
    });
    ++served_;
    ++holders_;
    taken_ += bytes;
    changed_.notify_all();
    return Share(*this, bytes);
}

void MemoryBudget::GiveBack(uint64_t bytes) {
    std::lock_guard lock(mutex_);
    --holders_;
    taken_ -= bytes;
    changed_.notify_all();
}

uint64_t DrawingBudget() { return std::min(AvailableMemory(), AddressSpaceLeft()) / 2; }

}  // namespace hintloom
