#pragma once

#include <string>

#include "render/book.h"
#include "render/render.h"

namespace hintloom {

// The renderer as a module of its own, which hintloom-cli loads only to draw: with Qt GUI linked
// into the program, every call of every command would spend milliseconds loading it.

struct RenderOutcome {
    std::string bytes;
    std::string failure;  // when nothing was drawn, the reason why
    std::string warning;  // see PrintedCellWarning
};

// Nothing is thrown out of the module. Any thread may call both at once.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Why the sheet cannot be drawn as asked, or empty; see RequireDrawable.
    virtual std::string Refusal(const Sheet& sheet, const ImageOptions& options) const noexcept = 0;
    // See DrawingBytes; 0 when it cannot be told.
    virtual uint64_t MemoryToDraw(const Sheet& sheet,
                                  const ImageOptions& options) const noexcept = 0;
    virtual RenderOutcome Draw(const Sheet& sheet, const ImageOptions& options) const noexcept = 0;
    // See DrawBook.
    virtual RenderOutcome DrawBook(const std::vector<BookPuzzle>& puzzles,
                                   const BookOptions& options) const noexcept = 0;
};

// The module's file, and its one entry point, which makes a Renderer and with it Qt's GUI off
// screen. Call it on the main thread; it returns nullptr when Qt cannot start.
inline constexpr const char* kRendererModule = "hintloom-render.so";
inline constexpr const char* kMakeRendererSymbol = "HintloomMakeRenderer";
using MakeRendererFunction = Renderer* (*)();

}  // namespace hintloom
