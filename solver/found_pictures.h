#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "solver/grid_state.h"
#include "solver/picture.h"

namespace hintloom {

// The distinct pictures a search has met, wherever it met them (a probe may complete the grid as
// well as a guess), up to as many as are wanted.
class FoundPictures {
  public:
    explicit FoundPictures(size_t wanted) : wanted_(wanted) {}

    // The grid, every square decided by line logic that found no contradiction: a picture.
    void AddGrid(const GridState& grid) {
        if (Enough()) return;
        Picture picture;
        picture.reserve(grid.domains().size());
        for (const Domain domain : grid.domains()) picture.push_back(ValueOf(domain));
        Add(std::move(picture));
    }
    void Add(Picture picture) {
        if (Enough()) return;
        if (std::find(pictures_.begin(), pictures_.end(), picture) == pictures_.end()) {
            pictures_.push_back(std::move(picture));
        }
    }
    bool Enough() const { return pictures_.size() >= wanted_; }
    std::vector<Picture>& pictures() { return pictures_; }

  private:
    size_t wanted_;
    std::vector<Picture> pictures_;
};

}  // namespace hintloom
