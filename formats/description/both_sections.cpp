#include <exception>
#include <future>
#include <system_error>

#include "formats/description/hint_sections.h"

namespace hintloom {

namespace {

// Below this size a second thread costs more than it saves, and a batch keeps every core busy
// anyway.
constexpr uint64_t kParallelSectionsFrom = uint64_t{4} << 20;

// Should the columns fail, the rows are not read at all, as when the passes run in turn: their
// reading is dropped once the thread has ended, before the failure leaves.
class RowsDroppedOnFailure {
  public:
    RowsDroppedOnFailure(std::future<void>& rows, Description& description)
        : rows_(rows), description_(description), failures_(std::uncaught_exceptions()) {}
    RowsDroppedOnFailure(const RowsDroppedOnFailure&) = delete;
    RowsDroppedOnFailure& operator=(const RowsDroppedOnFailure&) = delete;
    ~RowsDroppedOnFailure() {
        if (std::uncaught_exceptions() == failures_) return;
        rows_.wait();
        description_.rowsReading = {};
    }

  private:
    std::future<void>& rows_;
    Description& description_;
    int failures_;
};

}  // namespace

void ReadBothHintSections(const TextSource& source, Description& description) {
    auto oneAfterTheOther = [&] {
        ReadHintSections(source, Axis::Columns, description);
        ReadHintSections(source, Axis::Rows, description);
    };
    if (source.size() < kParallelSectionsFrom) return oneAfterTheOther();
    std::future<void> rows;
    try {
        rows = std::async(std::launch::async,
                          [&] { ReadHintSections(source, Axis::Rows, description); });
    } catch (const std::system_error&) {
        // No thread to be had, under a limit on processes or memory.
        return oneAfterTheOther();
    }
    {
        const RowsDroppedOnFailure drop{rows, description};
        ReadHintSections(source, Axis::Columns, description);
    }
    rows.get();
}

}  // namespace hintloom
