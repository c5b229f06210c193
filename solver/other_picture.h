#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/domain.h"
#include "solver/picture.h"
#include "solver/solver.h"

namespace hintloom {

// Whether a puzzle has a picture besides one it is known to have, by a depth-first guess with line
// logic that tries every other value first: a loose puzzle shows a second picture within a few
// guesses, where Solve would first probe every open square.
struct OtherPicture {
    enum class Found {
        Another,  // `picture` is a second one
        None,     // the known picture is the only one
        GaveUp,   // after `guesses` guesses, or when the time ran out
    };
    Found found = Found::GaveUp;
    Picture picture;
};

// `lineLogic` is the grid line logic leaves (ApplyLineLogic's domains), or any grid that holds
// every picture; `known` a picture of the puzzle. Each guess goes one call deeper, so `guesses`
// bounds the stack it takes. A `guide`, a picture that differs from the known one and may come
// close to another, has its values tried first.
OtherPicture FindOtherPicture(const Puzzle& puzzle, std::vector<Domain> lineLogic,
                              const Picture& known, uint64_t guesses,
                              const SolveOptions& options = {}, const Picture& guide = {});

}  // namespace hintloom
