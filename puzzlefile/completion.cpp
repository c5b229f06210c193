#include "puzzlefile/completion.h"

#include "base/failure.h"
#include "puzzlefile/encoder.h"

namespace hintloom {

namespace {

constexpr uint8_t kUnsolvedCell = 255;

void RequirePositive(int16_t value, int sourceLine, const char* keyword, const char* unit,
                     const ConversionWorkspace& workspace, const std::string& description) {
    if (value >= 1) return;
    std::string need = std::string("a puzzle needs at least 1 ") + unit;
    if (sourceLine == 0) {
        throw Failure(description, std::string("there is no ") + keyword + " line; " + need +
                                       ByteOrderMarkNote(workspace));
    }
    throw Failure(description, sourceLine,
                  std::string(keyword) + " is " + std::to_string(value) + "; " + need);
}

// red, green and blue shifted in as 0x00RRGGBB; components beyond 0..255 spill over, as they
// always have, but a result beyond 32 bits is refused.
int32_t PackColour(size_t colour, const ConversionWorkspace& workspace,
                   const std::string& description) {
    int32_t packed = 0;
    for (size_t k = 1; k <= 3; ++k) {
        if (__builtin_mul_overflow(packed, 256, &packed) ||
            __builtin_add_overflow(packed, workspace.ColourRGB[colour][k], &packed)) {
            const auto& rgb = workspace.ColourRGB[colour];
            throw Failure(description, workspace.Lines.Colours[colour],
                          "colour '" + workspace.ColourCodes[colour] + "' with components " +
                              std::to_string(rgb[1]) + ", " + std::to_string(rgb[2]) + ", " +
                              std::to_string(rgb[3]) + " does not fit in a 32-bit colour");
        }
    }
    return packed;
}

void PackColours(ConversionWorkspace& workspace, const std::string& description) {
    PuzzleFileRecord& record = workspace.Record;
    record.Colours[0] = 0;
    record.ExtraColours[0] = 0;
    for (size_t i = 1; i <= 6; ++i) record.Colours[i] = PackColour(i, workspace, description);
    for (size_t i = 7; i <= 9; ++i) {
        record.ExtraColours[i - 6] = PackColour(i, workspace, description);
    }
}

void RequireFits(const std::string& text, const std::string& what, int sourceLine,
                 const std::string& description) {
    if (text.size() <= kMaxTextBytes) return;
    throw Failure(description, sourceLine,
                  what + " takes " + std::to_string(text.size()) + " bytes; at most " +
                      std::to_string(kMaxTextBytes) + " fit in a puzzle file");
}

void RequireHintsFit(const std::vector<std::string>& hints, const std::vector<int>& lines,
                     const char* item, const std::string& description) {
    for (size_t k = 0; k < hints.size(); ++k) {
        RequireFits(hints[k],
                    std::string("the hint text of ") + item + " " + std::to_string(k + 1) + " (" +
                        std::to_string(hints[k].size() / 2) + " runs)",
                    lines[k], description);
    }
}

}  // namespace

void CompleteRecord(ConversionWorkspace& workspace, const std::string& description) {
    PuzzleFileRecord& record = workspace.Record;
    RequirePositive(record.Width, workspace.Lines.Width, "WIDTH", "column", workspace, description);
    RequirePositive(record.Height, workspace.Lines.Height, "HEIGHT", "row", workspace, description);
    size_t width = static_cast<size_t>(record.Width);
    size_t height = static_cast<size_t>(record.Height);
    record.ColumnHints.assign(width, std::string());
    record.RowHints.assign(height, std::string());
    workspace.Lines.ColumnHints.assign(width, 0);
    workspace.Lines.RowHints.assign(height, 0);
    record.StatusFlag = -1;
    record.StatusValue = 0;
    PackColours(workspace, description);
    record.Cells = {width * height, kUnsolvedCell};
}

void CheckTextsFit(const ConversionWorkspace& workspace, const std::string& description) {
    const PuzzleFileRecord& record = workspace.Record;
    RequireFits(record.Title, "the title", workspace.Lines.Title, description);
    RequireFits(record.Number, "the number", workspace.Lines.Number, description);
    RequireHintsFit(record.ColumnHints, workspace.Lines.ColumnHints, "column", description);
    RequireHintsFit(record.RowHints, workspace.Lines.RowHints, "row", description);
}

}  // namespace hintloom
