#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// The field of `credits` that a label names: "author", "copyright", "license", "source" or
// "description"; nothing for any other.
std::string* CreditNamed(Credits& credits, std::string_view label);

// The credits as notes, `author: Jan`, one for each field given, in the order above; formats
// without fields of their own keep them so.
std::vector<std::string> CreditNotes(const Credits& credits);

// Moves notes written as CreditNotes writes them into the fields they name, where a field is not
// given yet; the other notes stay as they are.
void TakeCreditNotes(Puzzle& puzzle);

// The puzzle with its credit notes taken into its fields, for a writer that has fields for them.
Puzzle WithCreditsTaken(Puzzle puzzle);

}  // namespace hintloom
