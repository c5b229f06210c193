#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "workbench/suggest.h"

namespace hintloom {

// The workbench's own: its front ends read JSON as text.

// Hint lines changed, each "axis", "index", "line" (of the description, or null), "old" and "new".
nlohmann::ordered_json ChangesJson(const std::vector<HintChange>& changes, const Puzzle& puzzle);

// A suggestion as suggest --json lists it: "row", "column", "value", "squares", "verdict",
// "difficulty", "open_after_line", "numbers_changed" and "changes".
nlohmann::ordered_json SuggestionJson(const Suggestion& suggestion, const Puzzle& puzzle);

// One line of JSON, bytes that are no UTF-8 replaced.
std::string Dumped(const nlohmann::ordered_json& json);

}  // namespace hintloom
