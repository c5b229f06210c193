/*
 * Words the result of a search for hint mends as text and as JSON, for suggest through
 * HintMendsText and HintMendsJson, and for check --mend through LikeliestSlipLine and
 * CheckMendJson. MendText tells what a mend changes, MendAchievedText what that leads to, and
 * MendListJson gives both JSON forms the same suggestions. Nothing here searches or sorts: the
 * list arrives best first and is printed in that order. The puzzle passed along turns colour
 * numbers into codes, so it must be the one the mends were made for.
 */
#include "workbench/hint_mend_report.h"

#include "workbench/change_json.h"
#include "workbench/check_report.h"
#include "workbench/messages.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

using Json = nlohmann::ordered_json;

// triedPairs is set only once the pairs have been gone through, so a search that ended with single
// edits passes null here.
std::string CountText(const HintMends& mends, const Remedies& remedies) {
    return TriedText(mends.tried, mends.edits, mends.triedPairs ? "lines" : nullptr, remedies);
}

// The sign, columns less rows, is dropped: -2 and 2 both read "differ by 2". Empty when the totals
// agree, which LikeliestSlipLine tests for.
std::string TotalsText(const HintMends& mends, const Puzzle& puzzle) {
    std::string text;
    for (const auto& [colour, off] : mends.totalsOff) {
        text += (text.empty() ? "the totals of " : "; the totals of ") +
                CodeOf(static_cast<uint8_t>(colour), puzzle) + " differ by " +
                std::to_string(off < 0 ? -off : off);
    }
    return text;
}

constexpr const char* kMendOutOfMemory = "not enough memory to look for a mend";

Json MendListJson(const HintMends& mends, const Puzzle& puzzle) {
    // Begun as an array because a default Json is null: no mends must give [], not null.
    Json list = Json::array();
    for (const HintMend& mend : mends.list) {
        list.push_back(
            {{"kind", "hints"},
             {"verdict", NameOf(mend.verdict)},
             {"difficulty", mend.difficulty ? Json(NameOf(*mend.difficulty)) : Json(nullptr)},
             {"open_after_line", mend.openAfterLine},
             {"changes", ChangesJson(mend.changes, puzzle)}});
    }
    return list;
}

}  // namespace

std::string MendAchievedText(const HintMend& mend) {
    return VerdictAfterEdit(mend.verdict, mend.difficulty, mend.openAfterLine,
                            "at least two pictures");
}

std::string MendText(const HintMend& mend, const Puzzle& puzzle) {
    std::string text;
    for (const HintChange& change : mend.changes) {
        if (!text.empty()) text += " and ";
        text += std::string(change.axis == Axis::Rows ? "row " : "column ") +
                std::to_string(change.index) + " (" + HintText(change.before, puzzle) + ") with " +
                HintText(change.after, puzzle);
    }
    return text;
}

std::string HintMendsText(const std::string& input, const CheckedPuzzle& checked,
                          const HintMends& mends, double timeLimit, const Remedies& remedies) {
    std::string text =
        VerdictLines(input, checked, mends.original, timeLimit, remedies, mends.contradiction);
    // An empty list can also mean that the time ran out, so the counts of tried edits go with
    // either wording.
    const size_t count = mends.list.size();
    if (count == 0) {
        return text + input + ": no edit of the hints gives a picture (" +
               CountText(mends, remedies) + ")\n";
    }
    text += input + ": " + std::to_string(count) +
            (count == 1 ? " edit of the hints" : " edits of the hints") + " found, best first (" +
            CountText(mends, remedies) + "):\n";
    const Puzzle& puzzle = checked.puzzle;
    for (size_t i = 0; i < count; ++i) {
        const HintMend& mend = mends.list[i];
        text += NumberedEntry(i + 1, MendText(mend, puzzle) + ": " + MendAchievedText(mend),
                              mend.changes, puzzle);
    }
    return text;
}

std::string HintMendsJson(const std::string& input, const CheckedPuzzle& checked,
                          const HintMends& mends) {
    // "tried" below "edits" shows that the time ran out. "error" is null since a search out of
    // memory throws before there are mends to print.
    return Dumped({{"input", input},
                   {"verdict", NameOf(mends.original.verdict)},
                   {"goal", nullptr},
                   {"edits", mends.edits},
                   {"tried", mends.tried},
                   {"suggestions", MendListJson(mends, checked.puzzle)},
                   {"error", nullptr}});
}

std::string LikeliestSlipLine(const std::string& input, const Puzzle& puzzle,
                              const CheckMend& search, const Remedies& remedies) {
    // This test must come first: mends is also empty when nothing was sought, and only after it
    // does an empty one mean that memory ran out.
    if (!search.sought) return {};
    // The verdict above stands; only the search for its mend was cut short.
    if (!search.mends) return input + ": " + kMendOutOfMemory + "\n";
    const HintMends& mends = *search.mends;
    std::string text = TotalsText(mends, puzzle);
    if (mends.list.empty()) {
        return input + ": " + (text.empty() ? "" : text + "; ") +
               "no edit of one hint line gives a picture (" + CountText(mends, remedies) + ")\n";
    }
    const HintMend& best = mends.list.front();
    return input + ": " + (text.empty() ? "" : text + "; ") + MendText(best, puzzle) + " gives " +
           MendAchievedText(best) + "\n";
}

Json CheckMendJson(const Puzzle& puzzle, const CheckMend& search) {
    if (!search.sought) return nullptr;
    if (!search.mends) {
        // Null counts, not 0, keep a search that broke off apart from one that found no edits to
        // try.
        return {{"edits", nullptr},
                {"tried", nullptr},
                {"suggestions", Json::array()},
                {"error", kMendOutOfMemory}};
    }
    return {{"edits", search.mends->edits},
            {"tried", search.mends->tried},
            {"suggestions", MendListJson(*search.mends, puzzle)},
            {"error", nullptr}};
}

}  // namespace hintloom
