#pragma once

#include <string>

namespace hintloom {

// What a front end tells its user to do about a verdict or a refusal, in the words of its own
// options. The workbench says why, and adds these where they are given; an empty one adds
// nothing, as for a front end without such an option.
struct Remedies {
    // For a search the time limit stopped: "raise --time-limit".
    std::string moreTime = {};
    // For a puzzle too large to solve: "--no-solve checks the rest".
    std::string checkTooLarge = {};
    // Where there is no picture to edit: "--goal names one".
    std::string nameAGoal = {};
    // For a file of several puzzles where one is read: "hintloom-cli import writes a description
    // of each, to be read one by one".
    std::string readOneByOne = {};
    // For a goal file that reads as no puzzle: "a character picture is read as the goal with
    // --goal-format char-grid".
    std::string readCharGrid = {};
};

// " (remedy)", or nothing.
inline std::string InBrackets(const std::string& remedy) {
    return remedy.empty() ? "" : " (" + remedy + ")";
}

// "; remedy", or nothing.
inline std::string AfterSemicolon(const std::string& remedy) {
    return remedy.empty() ? "" : "; " + remedy;
}

}  // namespace hintloom
