#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/windows1252.h"
#include "model/puzzle.h"

namespace hintloom::testing {

// That `read`, `written` as `text` and read back, has its size, title (as UTF-8), colours' RGB
// and runs of squares, whatever runs of length 0 either has.
inline void ExpectReadBackAlike(const Puzzle& read, const Puzzle& written,
                                const std::string& text) {
    ASSERT_EQ(read.width, written.width) << text;
    ASSERT_EQ(read.height, written.height) << text;
    EXPECT_EQ(read.title, ShownAsUtf8(written.title)) << text;
    ASSERT_EQ(read.colours.size(), written.colours.size()) << text;
    for (size_t c = 0; c < read.colours.size(); ++c) {
        EXPECT_EQ(read.colours[c].rgb, written.colours[c].rgb) << text;
    }
    for (auto [from, back] :
         {std::pair{&written.columns, &read.columns}, std::pair{&written.rows, &read.rows}}) {
        for (size_t k = 0; k < from->size(); ++k) {
            EXPECT_EQ((*back)[k].shownRuns(), (*from)[k].shownRuns()) << text;
        }
    }
}

}  // namespace hintloom::testing
