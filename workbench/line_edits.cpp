/*
 * Splits a text into lines, each kept with its own end, and joins them again with the edits noted
 * by line number. The edits change nothing in the lines themselves, so every line number keeps
 * meaning the line first read.
 */
#include "workbench/line_edits.h"

#include <algorithm>

namespace hintloom {

LineEdits::LineEdits(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t at = text.find_first_of("\r\n", start);
        if (at == std::string_view::npos) {
            lines_.push_back({std::string(text.substr(start)), {}});
            break;
        }
        size_t endLength = text.substr(at, 2) == "\r\n" ? 2 : 1;
        lines_.push_back(
            {std::string(text.substr(start, at - start)), std::string(text.substr(at, endLength))});
        start = at + endLength;
    }
    // One more than the lines: slot 0 has no line, and takes what is appended to an empty text.
    edits_.resize(lines_.size() + 1);
}

std::string LineEdits::Joined() const {
    auto firstEnd =
        std::ranges::find_if(lines_, [](const Line& line) { return !line.end.empty(); });
    const std::string newEnd = firstEnd == lines_.end() ? "\n" : firstEnd->end;
    std::string joined;
    bool open = false;  // the last line written has no end yet
    auto write = [&](const std::string& text, const std::string& end) {
        // With "b" appended to an unended "a", this gives "a\nb\n" rather than "ab\n".
        if (open) joined += newEnd;
        joined += text + end;
        open = end.empty();
    };
    auto writeAll = [&](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) write(text, newEnd);
    };
    writeAll(edits_[0].after);
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Edit& edit = edits_[k + 1];
        writeAll(edit.before);
        // Removing a line drops its end too, but not the lines put beside it.
        if (!edit.removed) write(edit.replacement.value_or(lines_[k].text), lines_[k].end);
        writeAll(edit.after);
    }
    return joined;
}

}  // namespace hintloom
