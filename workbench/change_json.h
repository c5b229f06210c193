#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "workbench/edited_picture.h"

namespace hintloom {

// The workbench's own: its front ends read JSON as text.

// Hint lines changed, each "axis", "index", "line" (of the description, or null), "old" and "new".
nlohmann::ordered_json ChangesJson(const std::vector<HintChange>& changes, const Puzzle& puzzle);

// One line of JSON, bytes that are no UTF-8 replaced.
std::string Dumped(const nlohmann::ordered_json& json);

}  // namespace hintloom
