#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace hintloom {

// What an edit gives, best first.
enum class EditVerdict { ByLineLogic, Unique, Several, Undecided };

// Where an edit ranks: lower is better, field by field.
struct EditRank {
    EditVerdict verdict = EditVerdict::ByLineLogic;
    int64_t open = 0;
    int numbersChanged = 0;
    int strangeColours = 0;  // squares set to a colour no square beside them has
    size_t order = 0;        // the edit's place among those tried, so that no two rank alike

    auto operator<=>(const EditRank&) const = default;
};

// The best `most` entries offered, from threads at once, so that what is held stays bounded however
// many are tried. An edit that cannot rank among them is known by its least possible rank before
// it is worked out in full.
template <typename Entry, typename Rank = EditRank>
class EditRanking {
  public:
    explicit EditRanking(size_t most) : most_(most) {}

    size_t kept() const { return most_; }

    bool CouldEnter(const Rank& least) const {
        std::lock_guard lock(mutex_);
        return best_.size() < most_ || least < best_.back().first;
    }

    void Offer(const Rank& rank, Entry entry) {
        std::lock_guard lock(mutex_);
        if (best_.size() >= most_ && !(rank < best_.back().first)) return;
        auto at = best_.begin();
        while (at != best_.end() && at->first < rank) ++at;
        best_.insert(at, {rank, std::move(entry)});
        if (best_.size() > most_) best_.pop_back();
    }

    // The best rank offered so far, if any.
    std::optional<Rank> Best() const {
        std::lock_guard lock(mutex_);
        if (best_.empty()) return std::nullopt;
        return best_.front().first;
    }

    // Best first.
    std::vector<std::pair<Rank, Entry>> Take() {
        std::lock_guard lock(mutex_);
        return std::move(best_);
    }

  private:
    size_t most_;
    mutable std::mutex mutex_;
    std::vector<std::pair<Rank, Entry>> best_;
};

}  // namespace hintloom
