#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/domain.h"

namespace hintloom {

// Every square's domain, with a trail of earlier domains so that a probe or a search branch can
// be taken back. The trail records only once Record() is called: line logic at the root is never
// taken back, and not recording it keeps a large grid's memory down.
class GridState {
  public:
    GridState(size_t squares, Domain full) : domains_(squares, full), open_(squares) {
        if (IsDecided(full)) open_ = 0;
    }

    // A grid of these domains, recording nothing yet.
    explicit GridState(std::vector<Domain> domains)
        : domains_(std::move(domains)),
          open_(static_cast<size_t>(
              std::count_if(domains_.begin(), domains_.end(),
                            [](Domain domain) { return !IsDecided(domain); }))) {}

    Domain at(size_t square) const { return domains_[square]; }
    const std::vector<Domain>& domains() const { return domains_; }
    size_t open() const { return open_; }
    bool Solved() const { return open_ == 0; }

    void Set(size_t square, Domain domain) {
        const Domain old = domains_[square];
        if (recording_) trail_.push_back({static_cast<uint32_t>(square), old});
        if (!IsDecided(old) && IsDecided(domain)) --open_;
        domains_[square] = domain;
    }

    void Record() { recording_ = true; }
    size_t Mark() const { return trail_.size(); }
    // Each square changed since `mark`, once for every change.
    template <typename Action>
    void ForEachChangeSince(size_t mark, Action action) const {
        for (size_t at = mark; at < trail_.size(); ++at) action(size_t{trail_[at].square});
    }
    void Undo(size_t mark) {
        while (trail_.size() > mark) {
            const Change& change = trail_.back();
            if (IsDecided(domains_[change.square]) && !IsDecided(change.old)) ++open_;
            domains_[change.square] = change.old;
            trail_.pop_back();
        }
    }

  private:
    struct Change {
        uint32_t square;
        Domain old;
    };
    std::vector<Domain> domains_;
    size_t open_;
    bool recording_ = false;
    std::vector<Change> trail_;
};

}  // namespace hintloom
