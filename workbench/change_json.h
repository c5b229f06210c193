#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "workbench/suggest.h"

namespace hintloom {

// The workbench's own: its front ends read JSON as text.

// Hint lines changed, each "axis", "index", "line" (of the description, or null), "old" and "new".
nlohmann::ordered_json ChangesJson(const std::vector<HintChange>& changes, const Puzzle& puzzle);

// A suggestion as suggest --json lists it: "row", "column", "value", "squares", "verdict",
// "difficulty", "open_after_line", "numbers_changed" and "changes".
nlohmann::ordered_json SuggestionJson(const Suggestion& suggestion, const Puzzle& puzzle);

// One line of JSON, bytes that are no UTF-8 replaced (as in JsonText).
std::string Dumped(const nlohmann::ordered_json& json);

// JSON text put together from members already written, for lines made where memory may run out: a
// nlohmann value holding others allocates as it is destroyed, and a failure there ends the program.
// Where memory may run out, `value` should be a single one, which holds none.
inline std::string JsonText(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

inline std::string JsonArrayText(const std::vector<std::string>& items) {
    std::string text = "[";
    for (const std::string& item : items) text += (text.size() > 1 ? "," : "") + item;
    return text + "]";
}

using JsonMembers = std::vector<std::pair<const char*, std::string>>;

inline std::string JsonObjectText(const JsonMembers& members) {
    std::string text = "{";
    for (const auto& [key, value] : members) {
        text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":" + value;
    }
    return text + "}";
}

}  // namespace hintloom
