#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "model/picture_runs.h"
#include "model/puzzle.h"
#include "solver/picture.h"

namespace hintloom {

// Pictures found for the puzzle or for edits of it, so that an edit that one of them still solves
// is known to leave two pictures without a search. Each keeps the lines where it may not give the
// puzzle's hints: the rows and columns its own edit changed (rows 0.., then columns from `height`).
class KnownPictures {
  public:
    // At most this many are kept: each costs its lines' check for every edit.
    static constexpr size_t kMost = 32;

    void Add(Picture picture, std::vector<size_t> lines) {
        std::lock_guard lock(mutex_);
        if (known_.size() < kMost) known_.push_back({std::move(picture), std::move(lines)});
    }

    // Whether one of them, other than `picture`, gives `edited`'s hints; `lines` are those that
    // differ from the puzzle's.
    bool AnotherSolves(const Puzzle& edited, const Picture& picture,
                       const std::vector<size_t>& lines) const {
        std::lock_guard lock(mutex_);
        for (const Known& known : known_) {
            if (known.picture != picture && Gives(edited, known.picture, lines) &&
                Gives(edited, known.picture, known.lines)) {
                return true;
            }
        }
        return false;
    }

  private:
    struct Known {
        Picture picture;
        std::vector<size_t> lines;
    };

    static bool Gives(const Puzzle& puzzle, const Picture& picture,
                      const std::vector<size_t>& lines) {
        const auto width = static_cast<size_t>(puzzle.width);
        const auto height = static_cast<size_t>(puzzle.height);
        for (const size_t line : lines) {
            const bool row = line < height;
            const bool gives =
                row ? PictureLineGives(picture, line * width, 1, width, puzzle.rows[line])
                    : PictureLineGives(picture, line - height, width, height,
                                       puzzle.columns[line - height]);
            if (!gives) return false;
        }
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<Known> known_;
};

}  // namespace hintloom
