#include "solver/grid_state.h"

#include <gtest/gtest.h>

#include <random>

namespace hintloom {
namespace {

// Each line's bits as the domains give them, rows first and then columns.
LineBits BitsFromDomains(const GridState& grid, size_t width, size_t height, size_t line) {
    const bool row = line < height;
    const size_t count = row ? width : height;
    LineBits bits;
    for (size_t i = 0; i < count; ++i) {
        const size_t square = row ? line * width + i : i * width + (line - height);
        bits.empty |= uint64_t{grid.at(square) & 1u} << i;
        bits.filled |= uint64_t{(grid.at(square) >> 1) & 1u} << i;
    }
    return bits;
}

// The lines' bits follow every narrowing and every undo, whether or not the trail records, so
// that line logic never reads a line as it was before.
TEST(GridState, MirroredLinesFollowSetsAndUndos) {
    std::mt19937 random(7);
    for (const auto& [width, height] :
         {std::pair<size_t, size_t>{1, 1}, {5, 3}, {63, 2}, {4, 63}}) {
        GridState grid(width * height, 3);
        grid.MirrorLines(width, height);
        const auto expectMirrored = [&](const std::string& when) {
            for (size_t line = 0; line < width + height; ++line) {
                EXPECT_EQ(grid.LineBitsOf(line), BitsFromDomains(grid, width, height, line))
                    << width << " x " << height << ", line " << line << ", " << when;
            }
        };
        const auto narrowSome = [&](int count) {
            for (int n = 0; n < count; ++n) {
                const size_t square = random() % (width * height);
                grid.Set(square, static_cast<Domain>(grid.at(square) & (1u + random() % 3)));
            }
        };
        narrowSome(3);
        expectMirrored("before recording");
        grid.Record();
        const size_t mark = grid.Mark();
        narrowSome(10);
        expectMirrored("after setting");
        grid.Undo(mark + 4);
        expectMirrored("after a partial undo");
        grid.Undo(mark);
        expectMirrored("after undoing all");
    }
}

}  // namespace
}  // namespace hintloom
