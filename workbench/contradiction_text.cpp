#include "workbench/contradiction_text.h"

#include "workbench/change_json.h"
#include "workbench/messages.h"

namespace hintloom {

namespace {

// A line the puzzle does not list is solved as empty.
const HintLine& HintOf(const Puzzle& puzzle, const PuzzleLine& line) {
    static const HintLine kEmpty;
    const auto& lines = line.axis == Axis::Columns ? puzzle.columns : puzzle.rows;
    const auto at = static_cast<size_t>(line.index - 1);
    return at < lines.size() ? lines[at] : kEmpty;
}

const char* AxisName(Axis axis, bool plural) {
    if (axis == Axis::Columns) return plural ? "columns" : "column";
    return plural ? "rows" : "row";
}

// "3", "3 and 4", "3, 4 and 7".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
        text += items[k];
    }
    return text;
}

// "columns 3, 4 and 7, and row 2": each axis once.
std::string LinesNamed(const std::vector<PuzzleLine>& lines) {
    std::vector<std::string> groups;
    for (const Axis axis : {Axis::Columns, Axis::Rows}) {
        std::vector<std::string> indices;
        for (const PuzzleLine& line : lines) {
            if (line.axis == axis) indices.push_back(std::to_string(line.index));
        }
        if (indices.empty()) continue;
        groups.push_back(std::string(AxisName(axis, indices.size() > 1)) + " " + Listed(indices));
    }
    if (groups.size() < 2) return groups.empty() ? "" : groups[0];
    const bool commaBefore = groups[0].find(" and ") != std::string::npos;
    return groups[0] + (commaBefore ? ", and " : " and ") + groups[1];
}

// Where the solve found no picture but the input's time ran out before the search for the lines
// behind it found any, which would otherwise look as though no lines were to blame.
std::string LinesNotFoundText(const CheckOutcome& outcome) {
    const bool searched = outcome.solved && outcome.solved->verdict == Verdict::None &&
                          outcome.solved->decidedBy != Strategy::Hints;
    if (!searched || outcome.seconds < outcome.timeLimit) return {};
    return outcome.input +
           ": the time ran out before the lines that contradict each other were found" +
           InBrackets(outcome.remedies.moreTime) + "\n";
}

}  // namespace

std::string LineWithRuns(const Puzzle& puzzle, const PuzzleLine& line) {
    std::string runs;
    for (const Run& run : HintOf(puzzle, line).shownRuns()) {
        if (!runs.empty()) runs += ", ";
        if (puzzle.colours.size() > 1) {
            const std::string& code = puzzle.colours[run.colour - 1].code;
            const bool endsInDigit = !code.empty() && code.back() >= '0' && code.back() <= '9';
            runs += code + (endsInDigit || code.starts_with('#') ? " " : "");
        }
        runs += std::to_string(run.length);
    }
    return std::string(AxisName(line.axis, false)) + " " + std::to_string(line.index) + " (" +
           (runs.empty() ? "0" : runs) + ")";
}

std::string ContradictionText(const CheckOutcome& outcome) {
    if (!outcome.contradiction) return LinesNotFoundText(outcome);
    const Contradiction& found = *outcome.contradiction;
    const Puzzle& puzzle = outcome.checked->puzzle;
    const std::string& source = outcome.checked->report.source;
    const std::vector<PuzzleLine> others(found.lines.begin() + 1, found.lines.end());
    const std::string count = std::to_string(found.lines.size());
    std::string first = LineWithRuns(puzzle, found.lines[0]);
    if (found.shownByLineLogic) {
        first += " cannot be placed";
        if (!others.empty()) {
            first +=
                " once " + LinesNamed(others) + (others.size() > 1 ? " are" : " is") + " known";
        }
    } else {
        first += " and " + LinesNamed(others) + " have no picture together, as search shows";
    }
    // A line alone that cannot be placed says so; there are no others to contradict.
    if (!others.empty()) {
        first += "; these " + count + " lines contradict each other";
        if (!found.minimal) first += ", though fewer of them may (the time ran out)";
    }
    std::string text = LocatedLine(source, HintOf(puzzle, found.lines[0]).sourceLine, first) + "\n";
    for (const PuzzleLine& line : others) {
        text += LocatedLine(source, HintOf(puzzle, line).sourceLine,
                            LineWithRuns(puzzle, line) + " is one of these " + count + " lines") +
                "\n";
    }
    return text;
}

std::string ContradictionJson(const CheckOutcome& outcome) {
    if (outcome.solved && (outcome.solved->verdict == Verdict::Unique ||
                           outcome.solved->verdict == Verdict::Multiple)) {
        return "[]";
    }
    if (!outcome.contradiction) return "null";
    std::vector<std::string> lines;
    for (const PuzzleLine& line : outcome.contradiction->lines) {
        const int sourceLine = HintOf(outcome.checked->puzzle, line).sourceLine;
        lines.push_back(
            JsonObjectText({{"axis", line.axis == Axis::Columns ? "\"column\"" : "\"row\""},
                            {"index", std::to_string(line.index)},
                            {"line", sourceLine > 0 ? std::to_string(sourceLine) : "null"}}));
    }
    return JsonArrayText(lines);
}

}  // namespace hintloom
