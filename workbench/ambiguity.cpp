#include "workbench/ambiguity.h"

#include <algorithm>

namespace hintloom {

namespace {

// More would make the line too long to take in; the count says how many there are in all.
constexpr size_t kListedGroups = 12;

struct ColumnSpan {
    int first = 0;
    int last = 0;

    bool operator==(const ColumnSpan&) const = default;
};

// Rows in a row whose ambiguous squares lie in the same columns.
struct RowGroup {
    int firstRow = 0;
    int lastRow = 0;
    std::vector<ColumnSpan> columns;
    size_t squares = 0;
};

// The squares, in row-major order, grouped.
std::vector<RowGroup> GroupsOf(const std::vector<Square>& squares) {
    std::vector<RowGroup> groups;
    for (size_t at = 0; at < squares.size();) {
        const int row = squares[at].row;
        std::vector<ColumnSpan> spans;
        size_t count = 0;
        for (; at < squares.size() && squares[at].row == row; ++at, ++count) {
            const int column = squares[at].column;
            if (!spans.empty() && spans.back().last + 1 == column) {
                spans.back().last = column;
            } else {
                spans.push_back({column, column});
            }
        }
        RowGroup* last = groups.empty() ? nullptr : &groups.back();
        if (last != nullptr && last->lastRow + 1 == row && last->columns == spans) {
            last->lastRow = row;
            last->squares += count;
        } else {
            groups.push_back({row, row, std::move(spans), count});
        }
    }
    return groups;
}

// "5" or "5-6".
std::string SpanText(int first, int last) {
    return std::to_string(first) + (first == last ? "" : "-" + std::to_string(last));
}

// "row 3", "rows 3-4, columns 3-4", "row 2, columns 1-2, 5".
std::string GroupText(const RowGroup& group) {
    std::string text = group.firstRow == group.lastRow ? "row " : "rows ";
    text += SpanText(group.firstRow, group.lastRow);
    const bool oneColumn =
        group.columns.size() == 1 && group.columns[0].first == group.columns[0].last;
    text += oneColumn ? ", column" : ", columns";
    for (size_t k = 0; k < group.columns.size(); ++k) {
        text += (k == 0 ? " " : ", ") + SpanText(group.columns[k].first, group.columns[k].last);
    }
    return text;
}

std::string WhyIncomplete(const AmbiguousSquares& ambiguous, const Remedies& remedies) {
    const std::string proven = std::to_string(ambiguous.proven) + " of " +
                               std::to_string(ambiguous.total) + " squares proven";
    if (ambiguous.outgrewBudget) {
        return "the search would need more memory than it may take, with " + proven;
    }
    if (ambiguous.outOfMemory) return "not enough memory for the search, with " + proven;
    return "the time limit stopped the search with " + proven + AfterSemicolon(remedies.moreTime);
}

}  // namespace

std::string AmbiguousCount(const AmbiguousSquares& ambiguous) {
    const size_t count = ambiguous.squares.size();
    return (ambiguous.complete ? "" : "at least ") + std::to_string(count) + " ambiguous square" +
           (count == 1 ? "" : "s");
}

std::string AmbiguousSquaresText(const AmbiguousSquares& ambiguous, const Remedies& remedies) {
    std::string text = AmbiguousCount(ambiguous);
    if (!ambiguous.complete) text += " (" + WhyIncomplete(ambiguous, remedies) + ")";
    const std::vector<RowGroup> groups = GroupsOf(ambiguous.squares);
    size_t listed = 0;
    for (size_t k = 0; k < groups.size() && k < kListedGroups; ++k) {
        text += (k == 0 ? ": " : "; ") + GroupText(groups[k]);
        listed += groups[k].squares;
    }
    if (listed < ambiguous.squares.size()) {
        text += "; and " + std::to_string(ambiguous.squares.size() - listed) + " more";
    }
    return text;
}

void MarkAmbiguous(std::vector<std::string>& rows, const AmbiguousSquares& ambiguous) {
    for (const Square& square : ambiguous.squares) {
        rows.at(static_cast<size_t>(square.row - 1)).at(static_cast<size_t>(square.column - 1)) =
            kAmbiguousMark;
    }
}

std::optional<std::vector<std::array<int, 2>>> AmbiguousList(
    const std::optional<AmbiguousSquares>& ambiguous) {
    if (!ambiguous || !ambiguous->complete) return std::nullopt;
    std::vector<std::array<int, 2>> list;
    list.reserve(ambiguous->squares.size());
    for (const Square& square : ambiguous->squares) list.push_back({square.row, square.column});
    return list;
}

}  // namespace hintloom
