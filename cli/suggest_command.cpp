#include <algorithm>
#include <functional>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "solver/fit_check.h"
#include "workbench/description_patch.h"
#include "workbench/goal_file.h"
#include "workbench/hint_mend_report.h"
#include "workbench/input_by_content.h"
#include "workbench/input_names.h"
#include "workbench/plan_report.h"
#include "workbench/suggest.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

// More than anyone reads; it bounds the list the ranking keeps.
constexpr size_t kMostSuggestions = 1000000;

class SuggestCommand : public Command {
  public:
    void Define(CLI::App& command) override {
        AddInputs(command, options_, "descriptions, .tsq puzzle files, or .non, XML or .g files");
        command.get_option("-j")->description(
            "how many edits to try at once (default: the number of processors); the inputs are "
            "worked on one after another");
        command.add_option("--goal", goal_,
                           "the picture to edit: a picture as check --solution prints it, a pixel "
                           "picture, a .non or XML file's goal, a character picture with "
                           "--goal-format char-grid, or the first picture of any other puzzle");
        command
            .add_option("--goal-format", goalFormat_,
                        "how --goal is read: told by its content (auto), or as a character "
                        "picture (char-grid), which no content tells from other text")
            ->check(CLI::IsMember({"auto", "char-grid"}))
            ->capture_default_str();
        command.add_option("--max", most_, "how many suggestions to show at most")
            ->check(CountFromOne("a number of suggestions", kMostSuggestions))
            ->capture_default_str();
        command
            .add_option("--depth", depth_,
                        "2 tries pairs of squares when no single edit gives one picture")
            ->check(CLI::IsMember({1, 2}))
            ->capture_default_str();
        command.add_flag("--json", json_, "print one JSON object for each input instead");
        AddTimeLimit(command, timeLimit_, "seconds for each input at most");
        command
            .add_option("--apply", apply_,
                        "write the description with suggestion K made, to -o OUTPUT")
            ->check(CountFromOne("a suggestion's number", kMostSuggestions));
        command.add_flag("--until-unique", untilUnique_,
                         "plan a sequence of edits after which the hints give one picture");
        command.add_flag("--line-solvable", lineSolvable_,
                         "with --until-unique: one picture that line logic alone reaches");
        command.add_option("-o,--output", output_,
                           "the description --apply or --until-unique writes ('-' writes standard "
                           "output)");
    }

    int Run(std::ostream& out, std::ostream& err) override {
        if (std::string problem = UsageProblem(); !problem.empty()) {
            err << ErrorLine(problem);
            return kExitUsage;
        }
        return RunEachInput(
            options_.inputs, 1, [&](const std::string& input) { return SuggestOne(input); }, out,
            err, options_.ShowsProgress());
    }

  private:
    std::string UsageProblem() const {
        if (apply_ > 0 && untilUnique_) return "--apply and --until-unique each write one result";
        if (lineSolvable_ && !untilUnique_) {
            return "--line-solvable says where --until-unique ends; give --until-unique";
        }
        const bool writes = apply_ > 0 || untilUnique_;
        // Else a script could not tell which of the two it was given.
        if (writes && json_ && output_ == kStandardOutput) {
            return "--json and -o - would both write standard output; name a file with -o, or "
                   "leave out --json";
        }
        if (!writes && !output_.empty()) return "-o names what --apply writes; give --apply K";
        if (goal_.empty() && goalFormat_ != "auto") {
            return "--goal-format says how --goal is read; give --goal FILE";
        }
        if (goal_ == kStandardInput && std::find(options_.inputs.begin(), options_.inputs.end(),
                                                 goal_) != options_.inputs.end()) {
            return "--goal - and INPUT - both name standard input, which can be read once";
        }
        if (!goal_.empty() && options_.inputs.size() > 1) {
            return "--goal names the picture of one input, but " +
                   std::to_string(options_.inputs.size()) + " inputs were given";
        }
        if (untilUnique_ && output_.empty()) return {};
        if (!writes) return {};
        if (output_.empty()) return "--apply needs -o OUTPUT to name the description to write";
        return OneOutputProblem(options_.inputs, true, "description");
    }

    InputReport SuggestOne(const std::string& input) const {
        InputReport report = Guarded(input, [&](InputReport& done) {
            if (!output_.empty()) {
                RefuseToOverwriteInput(output_, IdentityOfInput(input));
                // The goal is read as the input is, and may no more be written over.
                if (!goal_.empty() && output_ != kStandardOutput) {
                    RefuseToWriteOver(output_, IdentityOfInput(goal_), "the --goal file",
                                      "with -o OUTPUT");
                }
            }
            std::string original;
            const CheckedPuzzle checked = Read(input, original);
            SuggestEach(input, checked, original, done);
        });
        // As check does: in JSON the error is the object's, and standard error stays quiet.
        if (json_ && !report.succeeded) {
            report.out =
                SuggestionsErrorJson(ShownName(input), report.err.substr(0, report.err.size() - 1));
            report.err.clear();
        }
        return report;
    }

    // The input, and its bytes when it is text, which --apply keeps where it can; standard input
    // can be read only once.
    static CheckedPuzzle Read(const std::string& input, std::string& text) {
        if (input != kStandardInput && StartsAsPuzzleFile(input)) {
            return ReadByContent(input, PuzzleFileColours::Unnamed, kCliRemedies);
        }
        const TextSource source = OpenDescription(input);
        CheckedPuzzle checked =
            ReadSourceByContent(source, PuzzleFileColours::Unnamed, kCliRemedies);
        // A black-and-white .non file reads as a description, which keeps no goal.
        if (checked.goal.empty()) checked.goal = GoalOfUnmarkedSource(source);
        text = FirstBytes(source, source.size());
        return checked;
    }

    SuggestOptions Options() const {
        // K counts in the whole ranking, as a longer listing shows it, whatever --max is.
        return {.most = std::max(most_, apply_),
                .depth = depth_,
                .jobs = options_.jobs,
                .timeLimit = AsSolveTime(timeLimit_),
                .remedies = kCliRemedies};
    }

    // Edits of the goal; for hints that give no picture and no goal to edit, edits of the hints.
    void SuggestEach(const std::string& input, const CheckedPuzzle& checked,
                     const std::string& original, InputReport& report) const {
        if (untilUnique_) {
            Plan(input, checked, original, report);
            return;
        }
        SuggestOptions options = Options();
        std::vector<uint8_t> goal = GoalGiven(checked);
        if (!goal.empty()) {
            const GoalSource source = SourceOf(goal);
            // A .non file's goal line would stay as it was, no longer the picture's.
            Suggest(input, checked, SuggestEdits(checked.puzzle, std::move(goal), source, options),
                    source == GoalSource::Imported ? std::string() : original, report);
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        // Totals that differ rule out a picture, which the solver does not see: on a large
        // puzzle it would spend the whole time limit and leave no time for the mends.
        const SolveResult solved = checked.report.mismatches.empty()
                                       ? Solve(checked.puzzle, {options.timeLimit})
                                       : NoPicture(checked.puzzle);
        if (solved.verdict != Verdict::None) {
            options.solved = &solved;
            Suggest(input, checked, SuggestEdits(checked.puzzle, {}, GoalSource::Solved, options),
                    original, report);
            return;
        }
        options.timeLimit -=
            std::min(options.timeLimit, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - start));
        Mend(input, checked, MendHints(checked.puzzle, solved, options), original, report);
    }

    static SolveResult NoPicture(const Puzzle& puzzle) {
        SolveResult none;
        none.verdict = Verdict::None;
        none.problems = FitProblems(puzzle);
        return none;
    }

    void Plan(const std::string& input, const CheckedPuzzle& checked, const std::string& original,
              InputReport& report) const {
        const UntilUniqueOptions options{.lineSolvable = lineSolvable_,
                                         .jobs = options_.jobs,
                                         .timeLimit = AsSolveTime(timeLimit_),
                                         .remedies = kCliRemedies};
        std::vector<uint8_t> goal = GoalGiven(checked);
        const GoalSource source = SourceOf(goal);
        const UniquePlan plan = PlanUntilUnique(checked.puzzle, std::move(goal), source, options);
        const std::string name = ShownName(input);
        const std::string listed = json_ ? PlanJson(name, checked, plan)
                                         : PlanText(name, checked, plan, timeLimit_, kCliRemedies);
        // A plan that does not reach one picture fails the input, and writes nothing.
        report.failed = !plan.reached;
        if (output_.empty() || !plan.reached) {
            report.out = listed;
            if (!output_.empty())
                report.err = ErrorLine(name + ": " + output_ + " was not written");
            return;
        }
        const std::string what =
            EditCount(plan.steps.size()) +
            (plan.steps.empty() ? std::string() : ": " + AchievedText(plan.steps.back()));
        // A .non file's goal line would stay as it was, no longer the picture's.
        Write(input, checked,
              PatchedDescription(source == GoalSource::Imported ? std::string() : original,
                                 plan.puzzle),
              what, json_ ? listed : "", report);
        if (!json_ && output_ != kStandardOutput) report.out = listed + report.out;
    }

    GoalSource SourceOf(const std::vector<uint8_t>& goal) const {
        if (!goal_.empty()) return GoalSource::Given;
        return goal.empty() ? GoalSource::Solved : GoalSource::Imported;
    }

    // The goal --goal names or the input's own file gives; empty for none.
    std::vector<uint8_t> GoalGiven(const CheckedPuzzle& checked) const {
        if (!goal_.empty()) {
            return ReadGoalFile(
                goal_, checked.puzzle,
                goalFormat_ == "char-grid" ? GoalFormat::CharGrid : GoalFormat::ByContent,
                kCliRemedies);
        }
        return checked.goal;
    }

    void Suggest(const std::string& input, const CheckedPuzzle& checked,
                 const Suggestions& suggestions, const std::string& original,
                 InputReport& report) const {
        const std::string name = ShownName(input);
        ListOrApply(
            input, checked, suggestions.list.size(), SuggestionsJson(name, checked, suggestions),
            [&] { return SuggestionsText(name, checked, suggestions, timeLimit_, kCliRemedies); },
            [&](const size_t k) {
                const Suggestion& suggestion = suggestions.list[k];
                return Made{
                    ApplySuggestion(checked.puzzle, suggestions, suggestion),
                    EditsText(suggestion.edits, checked.puzzle) + ": " + AchievedText(suggestion)};
            },
            original, report);
    }

    void Mend(const std::string& input, const CheckedPuzzle& checked, const HintMends& mends,
              const std::string& original, InputReport& report) const {
        const std::string name = ShownName(input);
        ListOrApply(
            input, checked, mends.list.size(), HintMendsJson(name, checked, mends),
            [&] { return HintMendsText(name, checked, mends, timeLimit_, kCliRemedies); },
            [&](const size_t k) {
                const HintMend& mend = mends.list[k];
                return Made{ApplyHintMend(checked.puzzle, mend),
                            MendText(mend, checked.puzzle) + ": " + MendAchievedText(mend)};
            },
            original, report);
    }

    // A puzzle made of the input, and what made it.
    struct Made {
        Puzzle puzzle;
        std::string what;
    };

    // The listing of `count` results, or with --apply K the puzzle result K makes, written.
    void ListOrApply(const std::string& input, const CheckedPuzzle& checked, size_t count,
                     const std::string& json, const std::function<std::string()>& text,
                     const std::function<Made(size_t)>& make, const std::string& original,
                     InputReport& report) const {
        if (apply_ == 0) {
            report.out = json_ ? json : text();
            return;
        }
        RequireSuggestion(input, count);
        const Made made = make(apply_ - 1);
        Write(input, checked, PatchedDescription(original, made.puzzle), made.what,
              json_ ? json : "", report);
    }

    void RequireSuggestion(const std::string& input, size_t count) const {
        if (apply_ <= count) return;
        throw Failure(ShownName(input),
                      "--apply " + std::to_string(apply_) + ": there " +
                          (count == 0   ? std::string("are no suggestions")
                           : count == 1 ? std::string("is only 1 suggestion")
                                        : "are only " + std::to_string(count) + " suggestions"));
    }

    // `what` says what was made; `json`, when given, is printed instead.
    void Write(const std::string& input, const CheckedPuzzle& checked, const std::string& text,
               const std::string& what, const std::string& json, InputReport& report) const {
        // The listing shows the warnings; writing, as convert writes, says them on standard error.
        report.err += ConversionWarnings(input, checked.report);
        WriteOutput(output_, "a description", text, report);
        if (output_ == kStandardOutput) return;
        report.out +=
            json.empty() ? ShownName(input) + ": wrote " + output_ + " with " + what + "\n" : json;
    }

    InputOptions options_;
    std::string goal_;
    std::string goalFormat_ = "auto";
    size_t most_ = 10;
    int depth_ = 1;
    bool json_ = false;
    double timeLimit_ = kDefaultTimeLimit;
    size_t apply_ = 0;
    bool untilUnique_ = false;
    bool lineSolvable_ = false;
    std::string output_;
};

}  // namespace

std::unique_ptr<Command> MakeSuggestCommand() { return std::make_unique<SuggestCommand>(); }

}  // namespace hintloom
