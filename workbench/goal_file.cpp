#include "workbench/goal_file.h"

#include <optional>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/char_grid/char_grid.h"
#include "formats/common/colours.h"
#include "solver/solver.h"
#include "workbench/input_by_content.h"
#include "workbench/input_names.h"

namespace hintloom {

namespace {

// A goal's colour by its code and RGB, as its file names it.
struct GoalColour {
    std::string code;
    std::optional<std::array<int16_t, 3>> rgb;
};

bool IsPictureRow(std::string_view line, size_t width) {
    return line.size() == width && line.find_first_not_of(".123456789") == std::string_view::npos;
}

// "colours: 1 R, 2 G": the codes by number, from 1.
std::vector<GoalColour> ColoursLine(std::string_view line) {
    std::vector<GoalColour> colours;
    line.remove_prefix(std::string_view("colours:").size());
    while (!line.empty()) {
        const size_t comma = std::min(line.find(','), line.size());
        std::string_view item = Trim(line.substr(0, comma));
        const size_t space = std::min(item.find(' '), item.size());
        std::string_view code = Trim(item.substr(space));
        colours.push_back({std::string(code), ReadHexRgb(code)});
        line.remove_prefix(std::min(comma + 1, line.size()));
    }
    return colours;
}

struct PictureText {
    Picture picture;
    std::vector<GoalColour> colours;
};

// The first `height` rows of `width` squares in a row, and the colours line after them.
std::optional<PictureText> ReadPictureText(const TextSource& source, const Puzzle& puzzle) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    LineReader reader(source, ByteOrderMark::Skipped);
    PictureText text;
    size_t rows = 0;
    while (!reader.AtEnd()) {
        std::string_view line = TrimBlanks(reader.ReadLine());
        if (rows < height) {
            rows = IsPictureRow(line, width) ? rows + 1 : 0;
            if (rows == 0) text.picture.clear();
            for (size_t c = 0; rows > 0 && c < width; ++c) {
                text.picture.push_back(line[c] == '.' ? 0 : static_cast<uint8_t>(line[c] - '0'));
            }
        } else if (line.starts_with("colours:")) {
            text.colours = ColoursLine(line);
            break;
        }
    }
    if (rows < height || height == 0) return std::nullopt;
    return text;
}

// The number `puzzle` gives the goal's colour `number`.
uint8_t PuzzleColourOf(uint8_t number, const std::vector<GoalColour>& colours, const Puzzle& puzzle,
                       const std::string& path) {
    if (number == 0 || number > colours.size()) return number;
    const GoalColour& colour = colours[number - 1];
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        if (UpperCase(colour.code) == UpperCase(puzzle.colours[c].code)) {
            return static_cast<uint8_t>(c + 1);
        }
    }
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        if (colour.rgb && HexRgb(*colour.rgb) == HexRgb(puzzle.colours[c].rgb)) {
            return static_cast<uint8_t>(c + 1);
        }
    }
    if (number <= puzzle.colours.size()) return number;
    throw Failure(ShownName(path),
                  "the goal's colour " + Quoted(colour.code) + " is none of the puzzle's colours");
}

Picture InPuzzleColours(Picture picture, const std::vector<GoalColour>& colours,
                        const Puzzle& puzzle, const std::string& path) {
    for (uint8_t& value : picture) value = PuzzleColourOf(value, colours, puzzle, path);
    return picture;
}

// The goal the file gives, else the first picture its hints give.
Picture PictureOfFile(const CheckedPuzzle& checked, const std::string& path) {
    if (!checked.goal.empty()) return checked.goal;
    SolveResult solved = Solve(checked.puzzle);
    if (solved.pictures.empty()) {
        throw Failure(ShownName(path),
                      "gives no picture to take as the goal: the hints give none, or the solver "
                      "could not find one");
    }
    return std::move(solved.pictures.front());
}

// The goal a puzzle read from `path` gives, of the puzzle's size and in its colours.
Picture GoalOfPuzzle(const CheckedPuzzle& checked, const std::string& path, const Puzzle& puzzle) {
    if (checked.puzzle.width != puzzle.width || checked.puzzle.height != puzzle.height) {
        throw Failure(ShownName(path), "the goal is " + std::to_string(checked.puzzle.width) +
                                           " x " + std::to_string(checked.puzzle.height) +
                                           ", but the puzzle " + std::to_string(puzzle.width) +
                                           " x " + std::to_string(puzzle.height));
    }
    std::vector<GoalColour> colours;
    for (const Colour& colour : checked.puzzle.colours)
        colours.push_back({colour.code, colour.rgb});
    return InPuzzleColours(PictureOfFile(checked, path), colours, puzzle, path);
}

}  // namespace

Picture ReadGoalFile(const std::string& path, const Puzzle& puzzle, GoalFormat format,
                     const Remedies& remedies) {
    if (format == GoalFormat::ByContent && path != kStandardInput && StartsAsPuzzleFile(path)) {
        return GoalOfPuzzle(ReadByContent(path, PuzzleFileColours::NamedByRgb, remedies), path,
                            puzzle);
    }
    // Read once: standard input cannot be read again as a puzzle after a look for a picture.
    const TextSource source = OpenDescription(path);
    if (format == GoalFormat::CharGrid) {
        std::vector<ImportedPuzzle> drawn = ReadCharGridFile(source);
        return GoalOfPuzzle({std::move(drawn.front().puzzle), {}, std::move(drawn.front().goal)},
                            path, puzzle);
    }
    if (std::optional<PictureText> text = ReadPictureText(source, puzzle)) {
        return InPuzzleColours(std::move(text->picture), text->colours, puzzle, path);
    }
    std::optional<CheckedPuzzle> read;
    try {
        read = ReadSourceByContent(source, PuzzleFileColours::NamedByRgb, remedies);
    } catch (const Failure& failure) {
        throw Failure(failure.file(), failure.line(), failure.column(),
                      failure.reason() + InBrackets(remedies.readCharGrid));
    }
    // A black-and-white .non file reads as a description, which keeps no goal.
    if (read->goal.empty()) read->goal = GoalOfUnmarkedSource(source);
    return GoalOfPuzzle(*read, path, puzzle);
}

}  // namespace hintloom
