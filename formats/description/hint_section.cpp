/*
 * Binds one axis of a description to the Section its hint pass fills, with a table that narrows
 * colour matching by a run's first byte.
 */
#include "formats/description/hint_section.h"

namespace hintloom {

namespace {

CodeCandidates CodeCandidatesOf(const Puzzle& puzzle) {
    CodeCandidates candidates{};
    for (size_t byte = 0; byte <= kEmptyRun; ++byte) {
        char upper = UpperCaseChar(static_cast<char>(byte));
        for (size_t c = 1; c <= puzzle.colours.size(); ++c) {
            const std::string& code = CodeOf(c, puzzle);
            // An empty code takes every run, even an empty one; code "R" is entered under both 'r'
            // and 'R'.
            if (code.empty() || (byte != kEmptyRun && code.front() == upper)) {
                candidates[byte] |= static_cast<ColourSet>(1u << c);
            }
        }
    }
    return candidates;
}

}  // namespace

// The result refers into `description`, which must outlive it; the candidates are a snapshot, so
// the colours must be complete first.
Section SectionFor(Axis axis, Description& description) {
    Puzzle& puzzle = description.puzzle;
    bool columns = axis == Axis::Columns;
    return {columns ? "COLUMNS" : "ROWS",
            columns ? "column" : "row",
            columns ? puzzle.columns : puzzle.rows,
            columns ? description.squareTotals.columns : description.squareTotals.rows,
            columns ? description.columnsReading : description.rowsReading,
            description,
            CodeCandidatesOf(puzzle)};
}

}  // namespace hintloom
