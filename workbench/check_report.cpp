#include "workbench/check_report.h"

#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/failure.h"
#include "base/windows1252.h"
#include "workbench/ambiguity.h"
#include "workbench/change_json.h"
#include "workbench/contradiction_text.h"
#include "workbench/hint_mend_report.h"
#include "workbench/messages.h"

namespace hintloom {

namespace {

using Json = nlohmann::ordered_json;

std::string FitMessage(const LineProblem& problem, const Puzzle& puzzle) {
    bool column = problem.axis == Axis::Columns;
    std::string line = std::string(column ? "column " : "row ") + std::to_string(problem.index);
    if (problem.kind == LineProblem::Kind::UnknownColour) {
        return line + ": a run has colour " + std::to_string(problem.colour) +
               ", which the puzzle does not define";
    }
    return line + ": the runs need " + std::to_string(problem.needed) +
           " squares, but the puzzle is " + std::to_string(column ? puzzle.height : puzzle.width) +
           (column ? " high" : " wide");
}

std::string MismatchProblem(const TotalsMismatch& mismatch) {
    return "the column and row hints disagree: colour " + Quoted(mismatch.code) + " has " +
           std::to_string(mismatch.columns) + " squares in the column hints and " +
           std::to_string(mismatch.rows) + " in the row hints";
}

std::string VerdictLine(const CheckOutcome& outcome) {
    const Puzzle& puzzle = outcome.checked->puzzle;
    if (!outcome.solved) {
        return outcome.solving ? "no picture: the hints contradict each other"
                               : "the column and row hints agree";
    }
    const SolveResult& solved = *outcome.solved;
    int64_t squares = int64_t{puzzle.width} * puzzle.height;
    switch (solved.verdict) {
        case Verdict::None:
            return "no picture: the hints contradict each other";
        case Verdict::Unique:
            if (solved.difficulty == Difficulty::Line) return "one picture, solvable line by line";
            return "one picture; line logic alone leaves " +
                   std::to_string(solved.openAfterLineLogic.value_or(0)) + " of " +
                   std::to_string(squares) + " squares open (needs " +
                   (solved.difficulty == Difficulty::Probing ? "probing" : "search") + ")";
        case Verdict::Multiple:
            return "at least two pictures; they first differ at row " +
                   std::to_string(solved.firstDifference->row) + ", column " +
                   std::to_string(solved.firstDifference->column);
        case Verdict::Undecided:
            return UndecidedWhy(solved, std::chrono::duration<double>(outcome.timeLimit),
                                outcome.remedies);
        case Verdict::TooLarge:
            return "not solved: " + std::to_string(puzzle.width) + " x " +
                   std::to_string(puzzle.height) + " is more than a solve takes (at most " +
                   std::to_string(kMaxSolveSquares) + " squares)" +
                   AfterSemicolon(outcome.remedies.checkTooLarge);
    }
    return {};
}

std::vector<std::string> Rows(const Picture& picture, const Puzzle& puzzle) {
    std::vector<std::string> rows;
    auto width = static_cast<size_t>(puzzle.width);
    for (size_t start = 0; start < picture.size(); start += width) {
        std::string row;
        for (size_t c = 0; c < width; ++c) {
            uint8_t square = picture[start + c];
            row += square == 0 ? '.' : static_cast<char>('0' + square);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// For several pictures, once every square is proven: the first with its ambiguous squares marked.
std::optional<std::vector<std::string>> MarkedRows(const CheckOutcome& outcome) {
    if (outcome.solved->pictures.size() != 2 || !AmbiguousList(outcome.ambiguous)) {
        return std::nullopt;
    }
    std::vector<std::string> rows = Rows(outcome.solved->pictures[0], outcome.checked->puzzle);
    MarkAmbiguous(rows, *outcome.ambiguous);
    return rows;
}

std::string PicturesText(const CheckOutcome& outcome) {
    const SolveResult& solved = *outcome.solved;
    const Puzzle& puzzle = outcome.checked->puzzle;
    std::vector<std::vector<std::string>> grids;
    for (const Picture& picture : solved.pictures) grids.push_back(Rows(picture, puzzle));
    if (std::optional<std::vector<std::string>> marked = MarkedRows(outcome)) {
        grids.push_back(std::move(*marked));
    }
    std::string text;
    for (const std::vector<std::string>& rows : grids) {
        if (!text.empty()) text += "\n";
        for (const std::string& row : rows) text += row + "\n";
    }
    if (solved.pictures.empty()) return text;
    text += "colours:";
    for (size_t c = 1; c <= puzzle.colours.size(); ++c) {
        text += (c == 1 ? " " : ", ") + std::to_string(c) + " " + puzzle.colours[c - 1].code;
    }
    return text + "\n";
}

// The line after the verdict of several pictures that says where they differ.
std::string AmbiguityLine(const CheckOutcome& outcome) {
    if (!outcome.solved || outcome.solved->verdict != Verdict::Multiple || !outcome.ambiguous) {
        return "";
    }
    return outcome.input + ": " + AmbiguousSquaresText(*outcome.ambiguous, outcome.remedies) + "\n";
}

std::string AmbiguousJson(const CheckOutcome& outcome) {
    const std::optional<std::vector<std::array<int, 2>>> list = AmbiguousList(outcome.ambiguous);
    if (!list) return "null";
    std::vector<std::string> squares;
    for (const auto& [row, column] : *list) {
        squares.push_back(JsonArrayText({std::to_string(row), std::to_string(column)}));
    }
    return JsonArrayText(squares);
}

std::string DifficultyJson(const CheckOutcome& outcome) {
    if (!outcome.solved || !outcome.solved->difficulty) return "null";
    return JsonText(NameOf(*outcome.solved->difficulty));
}

std::string PictureJson(const CheckOutcome& outcome, size_t which) {
    if (!outcome.solved || outcome.solved->pictures.size() <= which) return "null";
    std::vector<std::string> rows;
    for (const std::string& row : Rows(outcome.solved->pictures[which], outcome.checked->puzzle)) {
        rows.push_back(JsonText(row));
    }
    return JsonArrayText(rows);
}

std::string ProblemJson(std::optional<int> line, bool error, const std::string& message) {
    return JsonObjectText({{"line", line ? std::to_string(*line) : "null"},
                           {"severity", error ? "\"error\"" : "\"warning\""},
                           {"message", JsonText(message)}});
}

std::string ProblemsJson(const CheckOutcome& outcome) {
    std::vector<std::string> problems;
    for (const CheckProblem& problem : outcome.problems) {
        problems.push_back(
            ProblemJson(problem.line > 0 ? std::optional(problem.line) : std::nullopt,
                        problem.error(), ShownAsUtf8(problem.message)));
    }
    if (outcome.solved && outcome.solved->verdict == Verdict::TooLarge) {
        problems.push_back(ProblemJson(std::nullopt, true, VerdictLine(outcome)));
    }
    return JsonArrayText(problems);
}

// Why there is no verdict: the input could not be read, or the solve ran out of time or of the
// memory its search may take, which a caller acts on differently.
std::string ErrorJson(const CheckOutcome& outcome) {
    if (!outcome.checked) return JsonText(ShownAsUtf8(outcome.error));
    if (outcome.solved && outcome.solved->verdict == Verdict::Undecided) {
        return JsonText(VerdictLine(outcome));
    }
    return "null";
}

}  // namespace

std::vector<CheckProblem> WarningProblems(const std::vector<Warning>& warnings) {
    std::vector<CheckProblem> problems;
    for (const Warning& warning : warnings) {
        problems.push_back({CheckProblem::Kind::Warning, warning.line, warning.message});
    }
    return problems;
}

std::vector<CheckProblem> ProblemsOf(const CheckedPuzzle& checked) {
    std::vector<CheckProblem> problems = WarningProblems(checked.report.warnings);
    for (const LineProblem& problem : FitProblems(checked.puzzle)) {
        problems.push_back(
            {CheckProblem::Kind::Fit, problem.sourceLine, FitMessage(problem, checked.puzzle)});
    }
    for (const TotalsMismatch& mismatch : checked.report.mismatches) {
        problems.push_back({CheckProblem::Kind::Totals, 0, MismatchProblem(mismatch)});
    }
    return problems;
}

bool HasError(const std::vector<CheckProblem>& problems) {
    return std::ranges::any_of(problems, [](const CheckProblem& p) { return p.error(); });
}

bool Passes(const CheckOutcome& outcome, bool strict) {
    if (!outcome.checked || HasError(outcome.problems)) return false;
    if (strict && !outcome.problems.empty()) return false;
    return !outcome.solved || outcome.solved->verdict == Verdict::Unique;
}

std::string SecondsText(std::chrono::duration<double> time) {
    std::ostringstream seconds;
    // Enough digits for any limit --time-limit takes to be written out, not as 1e+06.
    seconds << std::setprecision(10) << time.count();
    return seconds.str() + " s";
}

std::string UndecidedAfter(std::chrono::duration<double> timeLimit, const Remedies& remedies) {
    return "undecided after " + SecondsText(timeLimit) + InBrackets(remedies.moreTime);
}

std::string UndecidedWhy(const SolveResult& solved, std::chrono::duration<double> timeLimit,
                         const Remedies& remedies) {
    if (solved.outOfMemory) return kOutOfMemory;
    return solved.searchOutgrewBudget ? kOutgrewBudget : UndecidedAfter(timeLimit, remedies);
}

std::string OutcomeText(const CheckOutcome& outcome, bool pictures) {
    const CheckedPuzzle& checked = *outcome.checked;
    std::string text;
    for (const CheckProblem& problem : outcome.problems) {
        if (problem.kind == CheckProblem::Kind::Totals) continue;  // shown below, as ever
        std::string warning = problem.kind == CheckProblem::Kind::Warning ? "warning: " : "";
        text += LocatedLine(checked.report.source, problem.line, warning + problem.message) + "\n";
    }
    if (!checked.report.mismatches.empty()) {
        text += outcome.input + ": the column and row hints disagree\n" +
                MismatchText(checked.report.mismatches);
    }
    text += ContradictionText(outcome);
    // Without solving, the totals say all there is, as they always have.
    if (outcome.solving || checked.report.mismatches.empty()) {
        text += outcome.input + ": " + VerdictLine(outcome) + "\n" + AmbiguityLine(outcome);
    }
    if (pictures && outcome.solved) text += PicturesText(outcome);
    return text;
}

CheckVerdict VerdictOf(const CheckOutcome& outcome) {
    if (!outcome.checked) return CheckVerdict::Error;
    if (!outcome.solved) {
        return HasError(outcome.problems) ? CheckVerdict::None : CheckVerdict::Unchecked;
    }
    const Verdict verdict = outcome.solved->verdict;
    if (verdict == Verdict::Unique) return CheckVerdict::Unique;
    if (verdict == Verdict::Multiple) return CheckVerdict::Multiple;
    return verdict == Verdict::None ? CheckVerdict::None : CheckVerdict::Undecided;
}

const char* NameOf(CheckVerdict verdict) {
    static constexpr const char* kNames[] = {"unique",    "multiple",  "none",
                                             "undecided", "unchecked", "error"};
    return kNames[static_cast<size_t>(verdict)];
}

std::string OutcomeJson(const CheckOutcome& outcome, const CheckMend* mend) {
    const Puzzle* puzzle = outcome.checked ? &outcome.checked->puzzle : nullptr;
    const std::optional<SolveResult>& solved = outcome.solved;
    JsonMembers members = {
        {"input", JsonText(outcome.input)},
        {"width", puzzle ? std::to_string(puzzle->width) : "null"},
        {"height", puzzle ? std::to_string(puzzle->height) : "null"},
        {"verdict", JsonText(NameOf(VerdictOf(outcome)))},
        {"difficulty", DifficultyJson(outcome)},
        {"open_after_line", solved && solved->openAfterLineLogic
                                ? std::to_string(*solved->openAfterLineLogic)
                                : "null"},
        {"problems", ProblemsJson(outcome)},
        {"contradiction", ContradictionJson(outcome)},
        {"solution", PictureJson(outcome, 0)},
        {"second_solution", PictureJson(outcome, 1)},
        {"ambiguous", AmbiguousJson(outcome)},
        {"error", ErrorJson(outcome)},
        {"seconds", JsonText(outcome.seconds)},
    };
    if (mend != nullptr) {
        members.emplace_back("mend", puzzle ? JsonText(CheckMendJson(*puzzle, *mend)) : "null");
    }
    const std::string text = JsonObjectText(members);
    // Messages quote the description's Windows-1252 bytes and are shown as its characters; a name
    // that is no UTF-8 is still some file's, and keeps what it can.
    return text + "\n";
}

}  // namespace hintloom
