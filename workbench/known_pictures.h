#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "model/picture_runs.h"
#include "model/puzzle.h"
#include "solver/picture.h"
#include "workbench/edited_picture.h"

namespace hintloom {

// Pictures found for the puzzle or for edits of it, so that an edit that one of them still solves
// is known to leave two pictures without a search. Each keeps the lines where it may not give the
// puzzle's hints: the rows and columns its own edit changed (rows 0.., then columns from `height`).
class KnownPictures {
  public:
    // At most this many are kept: each costs its lines' check for every edit.
    static constexpr size_t kMost = 32;

    void Add(Picture picture, std::vector<size_t> lines) {
        std::unique_lock lock(mutex_);
        if (known_.size() < kMost) known_.push_back({std::move(picture), std::move(lines)});
    }

    // How many squares of `picture` some other of them gives otherwise, as it is or with `edits`
    // made in it too, where it gives `edited`'s hints: none is known to when 0. Line logic cannot
    // decide these squares, as both pictures give the hints. Most edits away from where the
    // pictures differ leave them differing. `lines` are those the edits touch.
    size_t SquaresOthersGive(const Puzzle& edited, const Picture& picture,
                             const std::vector<SquareEdit>& edits,
                             const std::vector<size_t>& lines) const {
        std::vector<uint8_t> differs(picture.size(), 0);
        std::shared_lock lock(mutex_);
        for (const Known& known : known_) {
            Picture alike = known.picture;
            Edit(alike, edits, edited.width);
            for (const Picture* other : {&known.picture, static_cast<const Picture*>(&alike)}) {
                if (!Gives(edited, *other, lines) || !Gives(edited, *other, known.lines)) continue;
                for (size_t i = 0; i < picture.size(); ++i) {
                    differs[i] |= static_cast<uint8_t>((*other)[i] != picture[i]);
                }
            }
        }
        return static_cast<size_t>(std::count(differs.begin(), differs.end(), uint8_t{1}));
    }

    // The first of them with `edits` made in it too, for a search for another picture to follow;
    // empty when there is none.
    Picture Guide(const std::vector<SquareEdit>& edits, int16_t width) const {
        std::shared_lock lock(mutex_);
        if (known_.empty()) return {};
        Picture guide = known_.front().picture;
        Edit(guide, edits, width);
        return guide;
    }

  private:
    struct Known {
        Picture picture;
        std::vector<size_t> lines;
    };

    static void Edit(Picture& picture, const std::vector<SquareEdit>& edits, int16_t width) {
        for (const SquareEdit& edit : edits) {
            picture[static_cast<size_t>(edit.row - 1) * static_cast<size_t>(width) +
                    static_cast<size_t>(edit.column - 1)] = edit.value;
        }
    }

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

    mutable std::shared_mutex mutex_;
    std::vector<Known> known_;
};

}  // namespace hintloom
