#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/bit_line_solver.h"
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
        if (!lineBits_.empty()) FlipLineBits(square, static_cast<Domain>(old ^ domain));
        if (stamping_) Stamp(square);
    }

    // From now on keeps each row's and column's squares as bits (LineBitsOf), for a grid of
    // empty and colour 1 alone whose sides fit a LineBits: line logic then reads a line in one step
    // rather than square by square.
    void MirrorLines(size_t width, size_t height) {
        width_ = width;
        height_ = height;
        rowOf_.resize(domains_.size());
        columnOf_.resize(domains_.size());
        lineBits_.assign(width + height, LineBits{});
        for (size_t square = 0; square < domains_.size(); ++square) {
            rowOf_[square] = static_cast<uint8_t>(square / width);
            columnOf_[square] = static_cast<uint8_t>(square % width);
            FlipLineBits(square, domains_[square]);
        }
    }
    bool mirrorsLines() const { return !lineBits_.empty(); }
    // Rows 0..height-1, then columns, as LineHints numbers them.
    const LineBits& LineBitsOf(size_t line) const { return lineBits_[line]; }

    // From now on notes, for each row and column, when a square of it last changed: what was
    // worked out from a line's squares still holds while the line's stamp is older than that.
    void StampLines(size_t width, size_t height) {
        width_ = width;
        height_ = height;
        stamps_.assign(width + height, 0);
        stamping_ = true;
    }
    // Changes made while held leave no stamp: a probe's trial, which is taken back whole.
    void HoldStamps(bool hold) { stamping_ = !hold && !stamps_.empty(); }
    bool stampsLines() const { return !stamps_.empty(); }
    uint64_t clock() const { return clock_; }
    uint64_t StampOf(size_t line) const { return stamps_[line]; }

    void Record() { recording_ = true; }
    bool recording() const { return recording_; }
    size_t Mark() const { return trail_.size(); }
    // Each square changed since `mark`, once for every change.
    template <typename Action>
    void ForEachChangeSince(size_t mark, Action action) const {
        for (size_t at = mark; at < trail_.size(); ++at) action(size_t{trail_[at].square});
    }
    void Undo(size_t mark) {
        while (trail_.size() > mark) {
            const Change& change = trail_.back();
            const Domain now = domains_[change.square];
            if (IsDecided(now) && !IsDecided(change.old)) ++open_;
            domains_[change.square] = change.old;
            if (!lineBits_.empty())
                FlipLineBits(change.square, static_cast<Domain>(now ^ change.old));
            if (stamping_) Stamp(change.square);
            trail_.pop_back();
        }
    }

  private:
    void Stamp(size_t square) {
        ++clock_;
        stamps_[square / width_] = clock_;
        stamps_[height_ + square % width_] = clock_;
    }

    // Toggles in the square's row and column the bits that `flipped` has for empty and colour 1.
    void FlipLineBits(size_t square, Domain flipped) {
        const uint64_t empty = flipped & 1u;
        const uint64_t filled = (flipped >> 1) & 1u;
        const size_t row = rowOf_[square];
        const size_t column = columnOf_[square];
        LineBits& across = lineBits_[row];
        across.empty ^= empty << column;
        across.filled ^= filled << column;
        LineBits& down = lineBits_[height_ + column];
        down.empty ^= empty << row;
        down.filled ^= filled << row;
    }

    struct Change {
        uint32_t square;
        Domain old;
    };
    std::vector<Domain> domains_;
    size_t open_;
    bool recording_ = false;
    std::vector<Change> trail_;
    // With MirrorLines or StampLines.
    size_t width_ = 1;
    size_t height_ = 0;
    // With StampLines: each line's last change, on a clock that each change moves on.
    std::vector<uint64_t> stamps_;
    uint64_t clock_ = 0;
    bool stamping_ = false;
    // With MirrorLines: each square's row and column, and each line's squares as bits.
    std::vector<uint8_t> rowOf_;
    std::vector<uint8_t> columnOf_;
    std::vector<LineBits> lineBits_;
};

}  // namespace hintloom
