#pragma once

#include <string>
#include <vector>

#include "render/render.h"

namespace hintloom {

// One puzzle of a book: its clue sheet, and the sheet of its answer key, or none.
struct BookPuzzle {
    const Sheet* clues = nullptr;
    const Sheet* key = nullptr;
    std::string note;  // why it has no key, under its sheet
};

struct BookOptions {
    std::string title;
    Paper paper = Paper::A4;
    int sheetsPerPage = 1;  // 1, 2 or 4
};

// The puzzles as one PDF: a title page, the contents, the clue sheets in order, numbered, then
// the answer keys several a page, every page after the first numbered. An OffscreenGui must be
// alive.
std::string DrawBook(const std::vector<BookPuzzle>& puzzles, const BookOptions& options);

}  // namespace hintloom
