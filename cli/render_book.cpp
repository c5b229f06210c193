/*
 * Makes one book out of the puzzles of many inputs, in two passes. The first reads and solves the
 * inputs, several at once, and stores what each gave under its name; a status other than kExitOk
 * ends the run there. The second, on the calling thread, takes the puzzles in the order the inputs
 * were named, gives each a clue sheet and, if solved, a key, and has the book drawn and written.
 */
#include "cli/render_book.h"

#include <map>
#include <mutex>

#include "cli/cli.h"
#include "cli/inputs.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "workbench/exit_status.h"
#include "workbench/input_by_content.h"
#include "workbench/input_names.h"
#include "workbench/render_grids.h"

namespace hintloom {

namespace {

// An input as the book shows it: the picture of its key, or why there is none.
struct BookEntry {
    Puzzle puzzle;
    std::vector<uint8_t> picture;
    // Never filled together with `picture`: an empty `noPicture` is taken as solved, an empty
    // `picture` as having no key.
    std::string noPicture;
};

std::string Plural(size_t count, const std::string& one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// Under the clue sheet: "12 × 12, 4 colours, by Jan".
std::string Particulars(const Puzzle& puzzle) {
    std::string text = std::to_string(puzzle.width) + " \u00D7 " + std::to_string(puzzle.height) +
                       ", " + Plural(puzzle.colours.size(), "colour");
    if (!puzzle.credits.author.empty()) text += ", by " + puzzle.credits.author;
    return text;
}

BookEntry EntryOf(const std::string& input, CheckedPuzzle checked, const BookRequest& request) {
    BookEntry entry{std::move(checked.puzzle), {}, {}};
    // Works on the entry's own puzzle and is gone before the entry is moved anywhere; only its
    // squares are kept.
    Sheet solved(entry.puzzle);
    try {
        // Each puzzle gets the whole time limit. A Failure becomes this entry's reason, so the
        // puzzles after it in the same file are still tried.
        FillWithSolution(input, solved, request.timeLimit, kCliRemedies);
        if (solved.outlined.empty()) {
            entry.picture = std::move(solved.squares);
        } else {
            entry.noPicture = "the hints give at least two pictures";
        }
    } catch (const Failure& failure) {
        entry.noPicture = failure.reason();
    }
    return entry;
}

// Every puzzle of the input, each solved; a line for each without exactly one picture, naming
// which of a file of several it is.
std::vector<BookEntry> EntriesOf(const std::string& input, const BookRequest& request,
                                 InputReport& report) {
    // Comes before the reading and the slow solving, and runs for each input, so the book cannot
    // replace any of them.
    RefuseToOverwriteInput(request.output, IdentityOfInput(input));
    std::vector<CheckedPuzzle> puzzles =
        ReadEveryPuzzleByContent(input, PuzzleFileColours::NamedByRgb);
    std::vector<BookEntry> entries;
    for (CheckedPuzzle& checked : puzzles) {
        // The report has to be read before `checked` is moved into EntryOf.
        report.err += ConversionWarnings(input, checked.report);
        BookEntry& entry = entries.emplace_back(EntryOf(input, std::move(checked), request));
        if (entry.noPicture.empty()) continue;
        std::string name = ShownName(input);
        if (puzzles.size() > 1) {
            // The entry is already added, so the size is its number from 1: the second of three
            // reads "puzzle 2 of 3". Puzzles left out of the book count too.
            name += ": puzzle " + std::to_string(entries.size()) + " of " +
                    std::to_string(puzzles.size());
        }
        report.err += ErrorLine(name +
                                (request.includeUnsolved ? ": in the book without a key: "
                                                         : ": left out of the book: ") +
                                entry.noPicture);
    }
    return entries;
}

}  // namespace

int RenderBook(const BookRequest& request, const Renderer& renderer, std::ostream& out,
               std::ostream& err) {
    std::mutex guard;
    std::map<std::string, std::vector<BookEntry>> entries;
    int status = RunEachInput(
        request.inputs.inputs, request.inputs.jobs,
        [&](const std::string& input) {
            return Guarded(input, [&](InputReport& report) {
                std::vector<BookEntry> found = EntriesOf(input, request, report);
                // Taken only once the solving is done, so that jobs wait for each other just for
                // the insertion.
                std::lock_guard lock(guard);
                // An input named twice is solved twice and the later result stays; the loop below
                // then shows it twice.
                entries.insert_or_assign(input, std::move(found));
            });
        },
        out, err, request.inputs.ShowsProgress());
    // Past this point every input is expected to have its entries, which at() below relies on.
    if (status != kExitOk) return status;

    std::vector<const BookEntry*> shown;
    for (const std::string& input : request.inputs.inputs) {
        for (const BookEntry& entry : entries.at(input)) {
            if (entry.noPicture.empty() || request.includeUnsolved) shown.push_back(&entry);
        }
    }
    if (shown.empty()) {
        err << ErrorLine(request.output +
                         ": not written: no puzzle has exactly one picture, so the book would "
                         "have none");
        return kExitFailed;
    }
    // Sheets refer to their puzzles, which stay put in `entries` while the book is drawn.
    std::vector<Sheet> clues;
    std::vector<Sheet> keys;
    // Each BookPuzzle points into `clues` and `keys`, so neither may grow past its reserve. A
    // puzzle has at most one key, so shown.size() is enough for both.
    clues.reserve(shown.size());
    keys.reserve(shown.size());
    std::vector<BookPuzzle> puzzles;
    for (size_t k = 0; k < shown.size(); ++k) {
        const BookEntry& entry = *shown[k];
        Sheet& sheet = clues.emplace_back(entry.puzzle);
        sheet.caption = Particulars(entry.puzzle);
        BookPuzzle puzzle{&sheet, nullptr, {}};
        if (entry.picture.empty()) {
            puzzle.note = "no answer key: " + entry.noPicture;
        } else {
            Sheet& key = keys.emplace_back(entry.puzzle);
            key.content = GridContent::Picture;
            // Copied, not moved, as the same entry is shown again when its input is named twice.
            key.squares = entry.picture;
            // Numbered by place in the book, not among the keys: if the second of three has no
            // picture, the keys read "Puzzle 1" and "Puzzle 3".
            key.caption = "Puzzle " + std::to_string(k + 1);
            puzzle.key = &key;
        }
        puzzles.push_back(puzzle);
    }
    InputReport written = Guarded(request.output, [&](InputReport& report) {
        RenderOutcome drawn = renderer.DrawBook(puzzles, request.book);
        // Thrown before WriteOutput, so a book that failed to draw leaves the output file as it
        // was.
        if (!drawn.failure.empty()) throw Failure(request.output, drawn.failure);
        WriteOutput(request.output, "a book", drawn.bytes, report);
    });
    Print(written, status, out, err);
    return status;
}

}  // namespace hintloom
