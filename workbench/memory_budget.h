#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace hintloom {

// Memory shared out among jobs that say beforehand about how much each needs. They are let in in
// the order they ask, each once what the others hold and its own share fit the budget, except that
// a job always runs when no other holds a share, however much it needs.
class MemoryBudget {
  public:
    explicit MemoryBudget(uint64_t bytes) : total_(bytes) {}

    // Given back when it goes.
    class Share {
      public:
        Share(MemoryBudget& budget, uint64_t bytes) : budget_(&budget), bytes_(bytes) {}
        Share(Share&& other) noexcept;
        Share& operator=(Share&&) = delete;
        ~Share();

      private:
        MemoryBudget* budget_;
        uint64_t bytes_;
    };

    // Waits until `bytes` may be taken.
    Share Take(uint64_t bytes);

  private:
    void GiveBack(uint64_t bytes);

    std::mutex mutex_;
    std::condition_variable changed_;
    const uint64_t total_;
    uint64_t taken_ = 0;
    uint64_t holders_ = 0;
    uint64_t nextTicket_ = 0;
    uint64_t served_ = 0;  // the ticket let in next
};

// What images drawn at once may take together: half of the memory the system can still give, and
// of the address space left under a limit on it (ulimit -v), so that the rest of the program, and
// the machine, keep room.
uint64_t DrawingBudget();

}  // namespace hintloom
