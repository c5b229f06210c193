// suggest as a user runs it: the ranked edits with their hint lines, JSON Lines, and --apply
// writing a description that gives one picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Two diagonals that swap; filling row 2, column 1 leaves only the one picture.
const std::string kSwapping =
    "; two diagonals that swap\n"
    "WIDTH 4\nHEIGHT 4\nCOLUMNS\n1\n1\n1, 1\n2\nROWS\n1\n1, 1\n2\n1\n";

// Puts the swapping puzzle in the test's folder as cat.txt before each test body runs, so a test
// may rely on its hints and on their line numbers.
class SuggestTest : public testing::CliFolderTest {
  protected:
    void SetUp() override { WriteBytes(At("cat.txt"), kSwapping); }
};

TEST_F(SuggestTest, ListsTheEditsBestFirstWithTheHintLinesTheyChange) {
    const testing::ProcessResult run = Run({"suggest", At("cat.txt"), "--max", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string name = At("cat.txt");
    EXPECT_EQ(run.out,
              name + ": at least two pictures; they first differ at row 2, column 1\n" + name +
                  ": 2 edits of the first picture found, best first (16 tried):\n" +
                  "1. row 2, column 1 filled: one picture, solvable line by line\n" + "   " + name +
                  ":5: column 1: 1 -> 1, 1\n" + "   " + name + ":11: row 2: 1, 1 -> 2, 1\n" +
                  "2. row 4, column 1 empty: one picture, solvable line by line\n" + "   " + name +
                  ":5: column 1: 1 -> 0\n" + "   " + name + ":13: row 4: 1 -> 0\n");
}

TEST_F(SuggestTest, LinesUpTheHintLinesUnderAnEditOfTwoDigits) {
    const testing::ProcessResult run = Run({"suggest", At("cat.txt"), "--max", "10"});
    const size_t tenth = run.out.find("\n10. ");
    ASSERT_NE(tenth, std::string::npos) << run.out;
    // Steps from the line of the tenth edit to the first character of the line below it.
    const size_t next = run.out.find('\n', tenth + 1) + 1;
    // "10. " is four characters wide, so its hint lines are set in by four spaces, where those
    // under "1. " have three.
    EXPECT_EQ(run.out.substr(next, 4 + At("cat.txt").size()), "    " + At("cat.txt")) << run.out;
}

TEST_F(SuggestTest, PrintsAJsonObjectForEachInput) {
    WriteBytes(At("solved.txt"), "WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n");
    // missing.txt is never written, so the batch holds a puzzle with two pictures, one with a
    // single picture and one that cannot be read.
    const testing::ProcessResult run =
        Run({"suggest", At("cat.txt"), At("solved.txt"), At("missing.txt"), "--json"});
    // One failed input makes the whole run fail, yet the others are still reported. The failure is
    // told inside its JSON object, which is why the error stream stays empty.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    std::vector<nlohmann::json> lines;
    // Takes one object per line. The search for the newline sits in the condition, so text after
    // the last newline would be left out, and the count below would show it.
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(nlohmann::json::parse(run.out.substr(at, end - at)));
    }
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["input"], At("cat.txt"));
    EXPECT_EQ(lines[0]["verdict"], "multiple");
    // Without --max the list stops at ten, though 16 edits were tried.
    ASSERT_EQ(lines[0]["suggestions"].size(), 10u);
    const nlohmann::json& best = lines[0]["suggestions"][0];
    EXPECT_EQ(best["row"], 2);
    EXPECT_EQ(best["column"], 1);
    EXPECT_EQ(best["value"], "B");
    EXPECT_EQ(best["verdict"], "unique");
    EXPECT_EQ(best["difficulty"], "line");
    EXPECT_EQ(best["open_after_line"], 0);
    EXPECT_EQ(best["changes"][0], nlohmann::json::parse(R"({"axis":"column","index":1,"line":5,)"
                                                        R"("old":"1","new":"1, 1"})"));
    // The second edit empties its square, which JSON shows as a null value; a filled square
    // carries its colour, as "B" above.
    EXPECT_TRUE(lines[0]["suggestions"][1]["value"].is_null());
    // A puzzle that already has one picture gets an empty list rather than null, so a reader can
    // loop over it without a special case.
    EXPECT_EQ(lines[1]["suggestions"], nlohmann::json::array());
    EXPECT_TRUE(lines[1]["error"].is_null());
    EXPECT_EQ(lines[2]["verdict"], "error");
    EXPECT_NE(lines[2]["error"].get<std::string>().find("missing.txt"), std::string::npos);
}

TEST_F(SuggestTest, AppliesASuggestionToANewDescriptionThatGivesOnePicture) {
    const testing::ProcessResult run =
        Run({"suggest", At("cat.txt"), "--apply", "2", "-o", At("fixed.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, At("cat.txt") + ": wrote " + At("fixed.txt") +
                           " with row 4, column 1 empty: one picture, solvable line by line\n");
    // The input is left as it was; the edit goes to the named file alone.
    EXPECT_EQ(ReadBytes(At("cat.txt")), kSwapping);
    const std::string fixed = ReadBytes(At("fixed.txt"));
    EXPECT_TRUE(fixed.starts_with("; two diagonals that swap\n")) << fixed;
    // The new description is turned into a puzzle file and checked from there, so the promise of
    // one picture is tested by separate runs and not taken from the message of suggest.
    EXPECT_EQ(Run({"convert", At("fixed.txt"), "-o", At("fixed.tsq")}).status, 0);
    const testing::ProcessResult checked = Run({"check", At("fixed.tsq")});
    EXPECT_EQ(checked.out, At("fixed.tsq") + ": one picture, solvable line by line\n");

    // K counts in the whole ranking, as a longer listing showed it, whatever --max says.
    const testing::ProcessResult past =
        Run({"suggest", At("cat.txt"), "--max", "1", "--apply", "2", "-o", At("past.txt")});
    EXPECT_EQ(past.status, 0) << past.err;
    EXPECT_EQ(ReadBytes(At("past.txt")), fixed);
}

// Splits at CR LF only, so a line whose ending had become a bare LF would stay joined to the next
// and show up in a comparison. Text that ends in CR LF gives no empty last line, and a last line
// without an ending is kept: "a\r\nb" gives a and b.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 2) {
        end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The author's own way of writing stays: only the lines the edit changes differ.
TEST_F(SuggestTest, AppliesASuggestionKeepingEveryOtherLineAsWritten) {
    const std::string styled =
        "; two diagonals that swap\r\nBy Jan\r\nCatalogue: test\r\nwidth 4\r\nheight 4\r\n"
        "colour B, 0x1A2b3C\r\ncolumns\r\n; left half\r\n1\r\n\r\n 1\r\n1,1\r\n2\r\n"
        "rows\r\n1\r\n1,1\r\n2\r\n1\r\n";
    WriteBytes(At("styled.txt"), styled);
    const testing::ProcessResult run =
        Run({"suggest", At("styled.txt"), "--apply", "1", "-o", At("fixed.txt"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Copied rather than bound as a reference, because the parsed document is a temporary that is
    // gone after this statement.
    const nlohmann::json changes = nlohmann::json::parse(run.out)["suggestions"][0]["changes"];
    // With no changes listed, the loop below would expect the file unaltered and prove nothing.
    ASSERT_FALSE(changes.empty());
    std::vector<std::string> expected = LinesOf(styled);
    for (const nlohmann::json& change : changes) {
        std::string written = change["new"];
        // The report writes "1, 1" whatever the file does, while the file itself must keep its
        // author's "1,1".
        std::erase(written, ' ');
        // Reported lines count from 1, the vector from 0.
        expected[change["line"].get<size_t>() - 1] = written;
    }
    EXPECT_EQ(LinesOf(ReadBytes(At("fixed.txt"))), expected);
    EXPECT_EQ(Run({"check", At("fixed.txt")}).out,
              At("fixed.txt") + ": one picture, solvable line by line\n");
}

// A house whose column 1 should be R1: the totals of R differ by one.
const std::string kSlipped =
    "TITLE House\nWIDTH 5\nHEIGHT 5\nCOLOUR R, 0xC0392B\nCOLOUR B, 0x2C3E50\nCOLUMNS\nR2\n"
    "R2, B2\nR3, B2\nR2, B2\nR1\nROWS\nR1\nR3\nR5\nB3\nB3\n";

TEST_F(SuggestTest, ProposesEditsOfTheHintsWhenThereIsNoPicture) {
    WriteBytes(At("house.txt"), kSlipped);
    const std::string name = At("house.txt");
    // The columns hold 2 + 2 + 3 + 2 + 1 = 10 of R, the rows 1 + 3 + 5 = 9, so no picture can fit
    // and there is none to edit. The edits are therefore of the hints themselves.
    const testing::ProcessResult listed = Run({"suggest", name, "--max", "2"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find(name + ": no picture: "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find(name + ": 2 edits of the hints found, best first (14 tried):\n1. "),
              std::string::npos)
        << listed.out;

    const nlohmann::json json = nlohmann::json::parse(Run({"suggest", name, "--json"}).out);
    const nlohmann::json& list = json["suggestions"];
    const auto undo = std::ranges::find_if(list, [](const nlohmann::json& mend) {
        return mend["changes"].size() == 1 && mend["changes"][0]["new"] == "R1" &&
               mend["changes"][0]["line"] == 7;
    });
    // Must stop the test here if nothing was found, since the iterator is used next.
    ASSERT_NE(undo, list.end()) << json;
    EXPECT_EQ((*undo)["verdict"], "unique");

    // --apply counts from 1, so the position in the list goes up by one.
    const auto k = std::to_string(undo - list.begin() + 1);
    const testing::ProcessResult applied =
        Run({"suggest", name, "--apply", k, "-o", At("fixed.txt")});
    EXPECT_EQ(applied.out, name + ": wrote " + At("fixed.txt") +
                               " with column 1 (R2) with R1: one picture, solvable line by line\n");
    std::string expected = kSlipped;
    // The 10 characters replaced are COLUMNS, the line break and R2. The rest of the file has to
    // come back byte for byte.
    expected.replace(expected.find("COLUMNS\nR2"), 10, "COLUMNS\nR1");
    EXPECT_EQ(ReadBytes(At("fixed.txt")), expected);

    const testing::ProcessResult mended = Run({"check", "--mend", name});
    const testing::ProcessResult plain = Run({"check", name});
    // --mend adds its line after what the plain check prints. The best edit goes the other way
    // from the one applied above: raising row 2 from 3 to 4 brings the rows up to the 10 of the
    // columns, where R1 brought the columns down to 9.
    EXPECT_EQ(mended.out, plain.out + name +
                              ": the totals of R differ by 1; row 2 (R3) with R4 gives one "
                              "picture, solvable line by line\n");
    // In JSON the mend is the object's "mend", its best as suggest --json lists it; null where
    // there is a picture.
    const nlohmann::json mendedJson =
        nlohmann::json::parse(Run({"check", "--mend", "--json", name}).out);
    EXPECT_EQ(mendedJson["mend"], nlohmann::json({{"edits", json["edits"]},
                                                  {"tried", json["tried"]},
                                                  {"suggestions", nlohmann::json::array({list[0]})},
                                                  {"error", nullptr}}));
    // at throws when the key is absent, so this tells a "mend" that is null from one left out.
    EXPECT_TRUE(nlohmann::json::parse(Run({"check", "--mend", "--json", At("fixed.txt")}).out)
                    .at("mend")
                    .is_null());

    // A puzzle file's colours have no codes; check names them by their RGB, apart from lengths.
    const std::string file = At("house.tsq");
    ASSERT_EQ(Run({"convert", name, "-o", file}).status, 0);
    EXPECT_NE(Run({"check", "--mend", file})
                  .out.find(file +
                            ": the totals of #C0392B differ by 1; row 2 (#C0392B 3) with #C0392B 4 "
                            "gives one picture"),
              std::string::npos);
}

TEST_F(SuggestTest, EditsTheGoalAFileGivesOrTheOneNamed) {
    WriteBytes(At("cross.non"), "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"0110\"\n");
    // The goal "0110" fills the right square of row 1 and the left one of row 2. The hints allow
    // the other diagonal too, so the verdict is still "multiple".
    const nlohmann::json imported =
        nlohmann::json::parse(Run({"suggest", At("cross.non"), "--json"}).out);
    EXPECT_EQ(imported["goal"], "imported");
    EXPECT_EQ(imported["verdict"], "multiple");
    // Filling the goal's empty (1, 1) fills the other diagonal, and leaves one picture.
    EXPECT_EQ(imported["suggestions"][0]["row"], 1);
    EXPECT_EQ(imported["suggestions"][0]["column"], 1);
    EXPECT_EQ(imported["suggestions"][0]["value"], "B");
    // Standard input has no file name to go by, so the .non text and its goal must be recognized
    // from the content.
    const testing::ProcessResult piped =
        testing::RunProgram({HINTLOOM_CLI, "suggest", "-", "--json"}, ReadBytes(At("cross.non")));
    EXPECT_EQ(nlohmann::json::parse(piped.out)["goal"], "imported");

    // A picture as check --solution prints it, verdict line and all: the other diagonal.
    WriteBytes(At("goal.txt"),
               "cross.non: at least two pictures\n1.\n.1\n\n.1\n1.\ncolours: 1 B\n");
    const nlohmann::json given = nlohmann::json::parse(
        Run({"suggest", At("cross.non"), "--goal", At("goal.txt"), "--json"}).out);
    // The goal named on the command line wins over the one in the .non file.
    EXPECT_EQ(given["goal"], "given");
    EXPECT_EQ(given["suggestions"][0]["row"], 1);
    EXPECT_EQ(given["suggestions"][0]["column"], 1);
    // In this goal row 1, column 1 is filled, so the best edit empties it, where the file's own
    // goal had it filled.
    EXPECT_TRUE(given["suggestions"][0]["value"].is_null());

    // A .non file's goal given, though the file reads as a description too: each diagonal, so
    // that the solver's own first picture cannot pass for both.
    for (const auto& [goal, value] :
         {std::pair{"0110", nlohmann::json("B")}, std::pair{"1001", nlohmann::json(nullptr)}}) {
        // Both files have the same hints and differ in the goal line alone. Square (1, 1) is empty
        // in "0110", so the edit fills it with B; it is filled in "1001", so the edit empties it
        // and the value is null.
        WriteBytes(At("goal.non"), "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"" +
                                       std::string(goal) + "\"\n");
        const nlohmann::json named = nlohmann::json::parse(
            Run({"suggest", At("cross.non"), "--goal", At("goal.non"), "--json"}).out);
        EXPECT_EQ(named["suggestions"][0]["row"], 1) << goal;
        EXPECT_EQ(named["suggestions"][0]["column"], 1) << goal;
        EXPECT_EQ(named["suggestions"][0]["value"], value) << goal;
    }
}

// Three swapping pairs of diagonals far apart: no one edit is enough.
TEST_F(SuggestTest, PlansEditsUntilThereIsOnePictureAndWritesTheResult) {
    std::string three = "WIDTH 12\nHEIGHT 12\nCOLUMNS\n";
    const std::string columns[] = {"1", "1", "1, 1", "2"};
    const std::string rows[] = {"1", "1, 1", "2", "1"};
    // Repeats the four column hints of cat.txt three times, and the rows likewise below. The
    // blocks fit corner to corner, so that each line crosses just one of them, and each can swap
    // its diagonals independently.
    for (int block = 0; block < 3; ++block) {
        for (const std::string& line : columns) three += line + "\n";
    }
    three += "ROWS\n";
    for (int block = 0; block < 3; ++block) {
        for (const std::string& line : rows) three += line + "\n";
    }
    WriteBytes(At("three.txt"), three);
    const std::string name = At("three.txt");
    const testing::ProcessResult planned =
        Run({"suggest", name, "--until-unique", "--line-solvable", "-o", At("one.txt"), "--json"});
    ASSERT_EQ(planned.status, 0) << planned.err;
    const nlohmann::json plan = nlohmann::json::parse(planned.out);
    EXPECT_TRUE(plan["reached"]);
    // Each of the three pairs needs at least one edit of its own.
    EXPECT_GE(plan["steps"].size(), 3u);
    EXPECT_EQ(plan["steps"].back()["difficulty"], "line");
    // A separate check of the written file confirms what the plan says about itself.
    EXPECT_EQ(Run({"check", At("one.txt")}).out,
              At("one.txt") + ": one picture, solvable line by line\n");

    // A tenth of a millisecond is meant to run out before the solver has decided anything.
    const testing::ProcessResult late =
        Run({"suggest", name, "--until-unique", "--time-limit", "0.0001", "-o", At("late.txt")});
    EXPECT_EQ(late.status, 1);
    // No time even for the puzzle's own solve: it says how far it got, which is nowhere.
    EXPECT_NE(late.err.find("undecided after 0 s (raise --time-limit)"), std::string::npos)
        << late.err;
    // A plan that does not reach one picture writes no file, so an unfinished result cannot be
    // mistaken for a finished one.
    EXPECT_FALSE(std::filesystem::exists(At("late.txt")));
}

// An author's own character picture, which only --goal-format tells from other text.
TEST_F(SuggestTest, TakesACharacterPictureAsTheGoalWhenToldSo) {
    WriteBytes(At("digits.txt"), "..1.\n.1.1\n..11\n1...\n");
    // The same picture as digits.txt, square for square, with # in place of 1.
    WriteBytes(At("drawn.txt"), "..#.\n.#.#\n..##\n#...\n");
    const testing::ProcessResult digits =
        Run({"suggest", At("cat.txt"), "--goal", At("digits.txt"), "--json"});
    const testing::ProcessResult drawn = Run({"suggest", At("cat.txt"), "--goal", At("drawn.txt"),
                                              "--goal-format", "char-grid", "--json"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(nlohmann::json::parse(drawn.out)["goal"], "given");
    // The ranking depends on the picture and not on how it was written, so both goals must give
    // equal lists.
    EXPECT_EQ(nlohmann::json::parse(drawn.out)["suggestions"],
              nlohmann::json::parse(digits.out)["suggestions"]);

    const testing::ProcessResult unsaid =
        Run({"suggest", At("cat.txt"), "--goal", At("drawn.txt")});
    // Without the option the picture is refused, and the message has to name the option that would
    // let it through.
    EXPECT_EQ(unsaid.status, 1);
    EXPECT_NE(unsaid.err.find("--goal-format char-grid"), std::string::npos) << unsaid.err;
}

// Standard input is read once, whether it holds a picture or a puzzle whose hints give one.
TEST_F(SuggestTest, TakesTheGoalFromStandardInput) {
    // The hints of cat.txt without its comment: a puzzle, so its goal is the picture that its
    // hints lead to, while the next string is a picture as it stands.
    const std::string swapped = "WIDTH 4\nHEIGHT 4\nCOLUMNS\n1\n1\n1, 1\n2\nROWS\n1\n1, 1\n2\n1\n";
    const std::string picture = "..1.\n.1.1\n..11\n1...\n";
    for (const std::string& goal : {swapped, picture}) {
        // The second argument of RunProgram is what the program reads from standard input.
        const testing::ProcessResult run = testing::RunProgram(
            {HINTLOOM_CLI, "suggest", At("cat.txt"), "--goal", "-", "--max", "1"}, goal);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("1 edit of the goal given"), std::string::npos) << run.out;
    }
}

TEST_F(SuggestTest, RefusesWhatItCannotDo) {
    const std::string kJsonAndStandardOutput =
        "--json and -o - would both write standard output; name a file with -o, or leave out "
        "--json";
    // The arguments come after "suggest cat.txt". The status is 2 where the command line itself is
    // wrong and 1 where the mistake shows only once the work is tried, such as --apply 17 when the
    // 4 x 4 grid gives 16 edits.
    struct Mistake {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    const Mistake mistakes[] = {
        {{"--apply", "17", "-o", "fixed.txt"},
         1,
         "cat.txt: --apply 17: there are only 16 suggestions"},
        {{"--apply", "1"}, 2, "--apply needs -o OUTPUT to name the description to write"},
        {{"-o", "fixed.txt"}, 2, "-o names what --apply writes; give --apply K"},
        {{"--goal-format", "char-grid"},
         2,
         "--goal-format says how --goal is read; give --goal FILE"},
        {{"--apply", "1", "-o", "cat.txt"}, 1, "cat.txt: is the input itself"},
        {{"--depth", "3"}, 2, "--depth"},
        {{"-", "--goal", "-"},
         2,
         "--goal - and INPUT - both name standard input, which can be read once"},
        {{"--goal", "missing.txt"}, 1, "missing.txt"},
        {{"--until-unique", "--json", "-o", "-"}, 2, kJsonAndStandardOutput},
        {{"--apply", "1", "--json", "-o", "-"}, 2, kJsonAndStandardOutput},
    };
    for (const Mistake& mistake : mistakes) {
        std::vector<std::string> args = {"suggest", "cat.txt"};
        args.insert(args.end(), mistake.args.begin(), mistake.args.end());
        // The shell takes the folder as $0 and the rest as $@, so it enters the folder and the
        // plain names in the table resolve there. exec replaces the shell, which makes the status
        // that of the program, and the quotes keep each argument whole.
        std::vector<std::string> inFolder = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"",
                                             folder_.path().string(), HINTLOOM_CLI};
        inFolder.insert(inFolder.end(), args.begin(), args.end());
        const testing::ProcessResult run = testing::RunProgram(inFolder);
        EXPECT_EQ(run.status, mistake.status) << mistake.error;
        EXPECT_NE(run.err.find(mistake.error), std::string::npos) << run.err;
        // No refusal may touch the input, not even the case that names it as the output, nor leave
        // a fixed.txt behind.
        EXPECT_EQ(ReadBytes(At("cat.txt")), kSwapping);
        EXPECT_FALSE(std::filesystem::exists(At("fixed.txt")));
    }
}

}  // namespace
}  // namespace hintloom
