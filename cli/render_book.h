#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "cli/inputs.h"
#include "render/module.h"

namespace hintloom {

// What render --book is asked for.
struct BookRequest {
    InputOptions inputs;
    std::string output;
    BookOptions book;
    bool includeUnsolved = false;
    std::chrono::milliseconds timeLimit{};
};

// Reads and solves every input at once, then draws them in their order as one PDF at
// `request.output`; a puzzle without exactly one picture is left out with a line that says why,
// or with includeUnsolved put in without a key. An input that cannot be read fails the book,
// which is then not written. Returns the exit status.
int RenderBook(const BookRequest& request, const Renderer& renderer, std::ostream& out,
               std::ostream& err);

}  // namespace hintloom
