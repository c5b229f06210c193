/*
 * Moves a puzzle's credits between their fields and notes of the form `label: text`. One table
 * ties labels to fields and serves both directions, so a label added there is written and read
 * alike.
 */
#include "formats/common/credits.h"

#include <algorithm>
#include <utility>

namespace hintloom {

namespace {

// CreditNotes writes the notes in this order. The label "source" stands for the field `origin`.
constexpr std::pair<std::string_view, std::string Credits::*> kFields[] = {
    {"author", &Credits::author},           {"copyright", &Credits::copyright},
    {"license", &Credits::license},         {"source", &Credits::origin},
    {"description", &Credits::description},
};

}  // namespace

std::string* CreditNamed(Credits& credits, std::string_view label) {
    auto found = std::ranges::find(kFields, label,
                                   &std::pair<std::string_view, std::string Credits::*>::first);
    return found == std::end(kFields) ? nullptr : &(credits.*(found->second));
}

std::vector<std::string> CreditNotes(const Credits& credits) {
    std::vector<std::string> notes;
    for (auto [label, field] : kFields) {
        if (!(credits.*field).empty()) notes.push_back(std::string(label) + ": " + credits.*field);
    }
    return notes;
}

void TakeCreditNotes(Puzzle& puzzle) {
    std::vector<std::string> kept;
    for (std::string& note : puzzle.notes) {
        // The first ": " parts label from text, so `source: a: b` gives the text `a: b`.
        size_t colon = note.find(": ");
        std::string* field =
            colon == std::string::npos
                ? nullptr
                : CreditNamed(puzzle.credits, std::string_view(note).substr(0, colon));
        // A field already filled keeps its text, so of two author notes the first is taken and the
        // second stays a note. An `author: ` with nothing after it stays one too.
        if (field != nullptr && field->empty() && colon + 2 < note.size()) {
            *field = note.substr(colon + 2);
        } else {
            kept.push_back(std::move(note));
        }
    }
    puzzle.notes = std::move(kept);
}

Puzzle WithCreditsTaken(Puzzle puzzle) {
    TakeCreditNotes(puzzle);
    return puzzle;
}

}  // namespace hintloom
