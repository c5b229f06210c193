#include <algorithm>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "cli/outputs.h"
#include "cli/reports.h"
#include "workbench/description_patch.h"
#include "workbench/goal_file.h"
#include "workbench/input_by_content.h"
#include "workbench/input_names.h"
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
                           "the picture to edit: a picture as check --solution prints it, a .non "
                           "or XML file's goal, or the first picture of any other puzzle");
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
        command.add_option("-o,--output", output_,
                           "the description --apply writes ('-' writes standard output)");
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
        if (apply_ == 0 && !output_.empty()) return "-o names what --apply writes; give --apply K";
        if (goal_ == kStandardInput && std::find(options_.inputs.begin(), options_.inputs.end(),
                                                 goal_) != options_.inputs.end()) {
            return "--goal - and INPUT - both name standard input, which can be read once";
        }
        if (!goal_.empty() && options_.inputs.size() > 1) {
            return "--goal names the picture of one input, but " +
                   std::to_string(options_.inputs.size()) + " inputs were given";
        }
        if (apply_ == 0) return {};
        if (output_.empty()) return "--apply needs -o OUTPUT to name the description to write";
        return OneOutputProblem(options_.inputs, true, "description");
    }

    InputReport SuggestOne(const std::string& input) const {
        InputReport report = Guarded(input, [&](InputReport& done) {
            if (apply_ > 0) {
                RefuseToOverwriteInput(output_, IdentityOfInput(input));
                // The goal is read as the input is, and may no more be written over.
                if (!goal_.empty()) RefuseToOverwriteInput(output_, IdentityOfInput(goal_));
            }
            std::string original;
            const CheckedPuzzle checked = Read(input, original);
            const Suggestions suggestions = Suggested(input, checked);
            if (apply_ > 0) {
                // A .non file's goal line would stay as it was, no longer the picture's.
                Apply(input, checked, suggestions, done,
                      suggestions.goalSource == GoalSource::Imported ? std::string() : original);
            } else {
                done.out =
                    json_ ? SuggestionsJson(ShownName(input), checked, suggestions)
                          : SuggestionsText(ShownName(input), checked, suggestions, timeLimit_);
            }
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
            return ReadByContent(input, PuzzleFileColours::Unnamed);
        }
        const TextSource source = OpenDescription(input);
        CheckedPuzzle checked = ReadSourceByContent(source, PuzzleFileColours::Unnamed);
        text = FirstBytes(source, source.size());
        return checked;
    }

    Suggestions Suggested(const std::string& input, const CheckedPuzzle& checked) const {
        // K counts in the whole ranking, as a longer listing shows it, whatever --max is.
        SuggestOptions options{.most = std::max(most_, apply_),
                               .depth = depth_,
                               .jobs = options_.jobs,
                               .timeLimit = AsSolveTime(timeLimit_)};
        if (!goal_.empty()) {
            return SuggestEdits(checked.puzzle, ReadGoalFile(goal_, checked.puzzle),
                                GoalSource::Given, options);
        }
        std::vector<uint8_t> goal = checked.goal.empty() ? GoalOfUnmarkedFile(input) : checked.goal;
        const GoalSource source = goal.empty() ? GoalSource::Solved : GoalSource::Imported;
        return SuggestEdits(checked.puzzle, std::move(goal), source, options);
    }

    void Apply(const std::string& input, const CheckedPuzzle& checked,
               const Suggestions& suggestions, InputReport& report,
               const std::string& original) const {
        const size_t count = suggestions.list.size();
        if (apply_ > count) {
            throw Failure(
                ShownName(input),
                "--apply " + std::to_string(apply_) + ": there " +
                    (count == 0   ? std::string("are no suggestions")
                     : count == 1 ? std::string("is only 1 suggestion")
                                  : "are only " + std::to_string(count) + " suggestions"));
        }
        // The listing shows the warnings; writing, as convert writes, says them on standard error.
        report.err += ConversionWarnings(input, checked.report);
        const Suggestion& suggestion = suggestions.list[apply_ - 1];
        const Puzzle edited = ApplySuggestion(checked.puzzle, suggestions, suggestion);
        WriteOutput(output_, "a description", PatchedDescription(original, edited), report);
        if (output_ == kStandardOutput) return;
        const std::string line = ShownName(input) + ": wrote " + output_ + " with " +
                                 EditsText(suggestion.edits, checked.puzzle) + ": " +
                                 AchievedText(suggestion) + "\n";
        report.out += json_ ? SuggestionsJson(ShownName(input), checked, suggestions) : line;
    }

    InputOptions options_;
    std::string goal_;
    size_t most_ = 10;
    int depth_ = 1;
    bool json_ = false;
    double timeLimit_ = kDefaultTimeLimit;
    size_t apply_ = 0;
    std::string output_;
};

}  // namespace

std::unique_ptr<Command> MakeSuggestCommand() { return std::make_unique<SuggestCommand>(); }

}  // namespace hintloom
