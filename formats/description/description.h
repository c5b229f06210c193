#pragma once

#include <string>
#include <vector>

#include "base/failure.h"
#include "formats/common/warning.h"
#include "model/puzzle.h"
#include "model/square_totals.h"

namespace hintloom {

// At most this many warnings are kept for one description, and only the number of the others: a
// file of a million slips must not take a gigabyte to say so.
inline constexpr size_t kMostWarnings = 1000;
// Notes past this many are not kept: they are comments, which no puzzle file holds.
inline constexpr size_t kMostNotes = 1000;

// Warnings as reading finds them.
class WarningList {
  public:
    void Add(Warning warning) {
        if (kept_.size() < kMostWarnings) {
            kept_.push_back(std::move(warning));
        } else {
            ++unkept_;
        }
    }
    const std::vector<Warning>& kept() const { return kept_; }
    size_t unkept() const { return unkept_; }

  private:
    std::vector<Warning> kept_;
    size_t unkept_ = 0;
};

// A line that looks meant as a keyword line but is not read as one: `WIDHT 2`, `WIDTH` alone.
struct KeywordSlip {
    int line = 0;
    std::string keyword;  // the keyword it looks meant as
    std::string message;
};

// What one hint pass saw besides the hints, kept apart so that the two passes can run side by side.
struct SectionReading {
    bool found = false;      // a header of the section was read
    std::vector<int> lines;  // the lines its sections took up, headers included
    WarningList warnings;
};

// A line that may give one of the puzzle's credits (`By Jan`), as the header pass finds it; it does
// unless a hint section took it up.
struct CreditLine {
    int line = 0;
    std::string label;  // as CreditNamed names the field
    std::string value;
};

// What reading a hand-written description gives: the puzzle, and what the checks after it need.
struct Description {
    Puzzle puzzle;
    SquareTotals squareTotals;
    // The first line begins with a UTF-8 byte-order mark, so a keyword there goes unseen.
    bool startsWithByteOrderMark = false;
    // In line order once FinishWarnings has run, at most kMostWarnings and a last one that counts
    // the rest.
    std::vector<Warning> warnings;
    WarningList headerWarnings;             // found by the header pass and the checks after it
    std::vector<KeywordSlip> keywordSlips;  // the first kMostWarnings
    size_t unkeptKeywordSlips = 0;
    SectionReading columnsReading;
    SectionReading rowsReading;
    // Those that gave the credits, in line order; a later line of one field replaces an earlier.
    std::vector<CreditLine> creditLines;
};

// What a failure adds when a byte-order mark may have hidden the keyword it missed; else empty.
std::string ByteOrderMarkNote(const Description& description);

// After every pass: the warnings of the passes and the keyword slips that did not turn out to be
// hint lines, in line order, and a warning for a section that is missing.
void FinishWarnings(Description& description);

// After every pass: the credit lines outside the sections, and the credit notes at the top
// (`; author: Jan`, as descriptions are written), taken as the puzzle's credits; a credit line
// wins over a note.
void TakeCredits(Description& description);

// The warnings found on the lines before `line` by passes that a failure there stopped, in line
// order, capped as FinishWarnings caps them; none for a failure of the file as a whole (line 0),
// which has no lines before it.
std::vector<Warning> WarningsBefore(const Description& description, int line);

// A failure to read a description, with the warnings found before its line: a slip there is often
// what it comes from (`COLUOR` leaves a code undefined), so the front ends show them first.
class DescriptionFailure : public Failure {
  public:
    DescriptionFailure(const Failure& failure, std::vector<Warning> earlierWarnings)
        : Failure(failure), earlierWarnings_(std::move(earlierWarnings)) {}

    const std::vector<Warning>& earlierWarnings() const { return earlierWarnings_; }

  private:
    std::vector<Warning> earlierWarnings_;
};

}  // namespace hintloom
