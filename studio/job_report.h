#pragma once

#include <new>
#include <string>
#include <utility>

#include "base/failure.h"
#include "model/puzzle.h"

namespace hintloom {

// A background job's report on `puzzle`: what `work` fills in, or as the report's failure, for the
// window to say, the Failure it throws or that memory ran out for `doing` ("suggest edits").
template <typename Report, typename Work>
Report ReportOn(Puzzle puzzle, const char* doing, Work&& work) {
    Report report;
    try {
        work(report, std::as_const(puzzle));
    } catch (const Failure& failure) {
        report.failure = failure.what();
    } catch (const std::bad_alloc&) {
        report.failure = puzzle.source + ": not enough memory to " + doing;
    }
    report.puzzle = std::move(puzzle);
    return report;
}

}  // namespace hintloom
