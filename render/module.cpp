// The renderer module's entry point: all that hintloom-cli sees of it.
#include "render/module.h"

#include <new>

#include "base/failure.h"
#include "render/offscreen_gui.h"

namespace hintloom {

namespace {

// Every failure becomes its reason, since exceptions do not cross the module's edge.
template <typename Work>
std::string FailureOf(Work work) noexcept {
    try {
        work();
        return {};
    } catch (const Failure& failure) {
        return failure.reason();
    } catch (const std::bad_alloc&) {
        return "not enough memory to draw it";
    } catch (const std::exception& error) {
        return error.what();
    }
}

class QtRenderer final : public Renderer {
  public:
    std::string Refusal(const Sheet& sheet, const ImageOptions& options) const noexcept override {
        return FailureOf([&] { RequireDrawable(sheet, options); });
    }

    uint64_t MemoryToDraw(const Sheet& sheet, const ImageOptions& options) const noexcept override {
        uint64_t bytes = 0;
        FailureOf([&] { bytes = DrawingBytes(sheet, options); });
        return bytes;
    }

    RenderOutcome Draw(const Sheet& sheet, const ImageOptions& options) const noexcept override {
        RenderOutcome outcome;
        outcome.failure = FailureOf([&] {
            outcome.bytes = DrawSheet(sheet, options);
            outcome.warning = PrintedCellWarning(sheet, options);
        });
        return outcome;
    }

    RenderOutcome DrawBook(const std::vector<BookPuzzle>& puzzles,
                           const BookOptions& options) const noexcept override {
        RenderOutcome outcome;
        outcome.failure = FailureOf([&] { outcome.bytes = hintloom::DrawBook(puzzles, options); });
        return outcome;
    }

  private:
    OffscreenGui gui_;
};

}  // namespace

}  // namespace hintloom

extern "C" __attribute__((visibility("default"))) hintloom::Renderer* HintloomMakeRenderer() {
    try {
        return new hintloom::QtRenderer;
    } catch (...) {
        return nullptr;
    }
}
