#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hintloom {

// A text's lines, some replaced, removed or with lines put beside them, written back with every
// other byte as it was. Lines end as the line reader ends them (CR LF, CR, LF); a new line ends as
// the text's first line does.
class LineEdits {
  public:
    explicit LineEdits(std::string_view text);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Line `line`, counted from 1, as written, without its end.
    const std::string& Text(int line) const { return lines_[At(line) - 1].text; }

    void Replace(int line, std::string text) { edits_[At(line)].replacement = std::move(text); }
    void Remove(int line) { edits_[At(line)].removed = true; }
    // Lines put at one place come in the order they were put there.
    void InsertBefore(int line, std::string text) {
        edits_[At(line)].before.push_back(std::move(text));
    }
    void InsertAfter(int line, std::string text) {
        edits_[At(line)].after.push_back(std::move(text));
    }
    void Append(std::string text) { InsertAfter(LineCount(), std::move(text)); }

    std::string Joined() const;

  private:
    static size_t At(int line) { return static_cast<size_t>(line); }

    struct Line {
        std::string text;
        std::string end;
    };
    struct Edit {
        std::optional<std::string> replacement;
        bool removed = false;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };

    std::vector<Line> lines_;
    std::vector<Edit> edits_;  // by line number; 0 for lines appended to an empty text
};

}  // namespace hintloom
