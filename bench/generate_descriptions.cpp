// Writes seeded, reproducible puzzle descriptions for the benchmark. The hints are valid (runs of
// 0..255 squares in defined colours) but are random, so column and row totals need not agree. Each
// file keeps to one writing style, as one author would, and the seed picks it.
//
//   hintloom-bench-gen WIDTH HEIGHT COLOURS RUNS SEED OUTPUT [COUNT]
//
// RUNS is the most runs on one hint line (each line has RUNS/2 .. RUNS). Without COUNT, OUTPUT is
// the description file; with it, OUTPUT is a folder that receives COUNT files puzzle-N.non.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// No code is a prefix of another, so every run decodes to the colour it was written with.
constexpr std::array<std::string_view, 9> kCodes = {"B",  "R",  "G",  "Y", "LB",
                                                    "DG", "OR", "PK", "W"};
constexpr int kMaxRunsPerLine = 16383;  // a hint text of 2 bytes per run must fit 32767 bytes

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }

  private:
    uint64_t state_;
};

struct Shape {
    int width;
    int height;
    int colours;
    int runs;
};

// How one author writes a description: "R12,B3" or "r 12, b 3", and so on.
struct Style {
    std::string_view lineEnd;
    std::string_view separator;
    bool lowerCaseCodes;
    bool spaceAfterCode;
    bool firstColourWithoutCode;
    bool trailingComma;
};

Style StyleOf(Random& random) {
    constexpr std::array<std::string_view, 3> kLineEnds = {"\n", "\r\n", "\r"};
    return {kLineEnds[static_cast<size_t>(random.Below(3))],
            random.Below(2) == 0 ? "," : ", ",
            random.Below(2) == 0,
            random.Below(2) == 0,
            random.Below(2) == 0,
            random.Below(4) == 0};
}

void AppendColour(std::string& text, int index, Random& random) {
    text += index % 2 == 0 ? "COLOUR " : "color ";
    text += kCodes[static_cast<size_t>(index)];
    int r = random.Below(256), g = random.Below(256), b = random.Below(256);
    if (index % 3 == 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, ", 0x%02X%02X%02X", r, g, b);
        text += hex;
    } else {
        text += ", " + std::to_string(r) + "," + std::to_string(g) + ", " + std::to_string(b);
    }
}

void AppendRun(std::string& text, const Shape& shape, const Style& style, Random& random) {
    int colour = random.Below(shape.colours);
    if (colour > 0 || !style.firstColourWithoutCode) {
        for (char c : kCodes[static_cast<size_t>(colour)]) {
            text += style.lowerCaseCodes ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (style.spaceAfterCode) text += ' ';
    }
    text += std::to_string(random.Below(256));
}

void AppendHintLine(std::string& text, const Shape& shape, const Style& style, Random& random) {
    int runs = shape.runs / 2 + random.Below(shape.runs - shape.runs / 2 + 1);
    if (runs == 0) runs = 1;
    for (int i = 0; i < runs; ++i) {
        if (i > 0) text += style.separator;
        AppendRun(text, shape, style, random);
    }
    if (style.trailingComma) text += ',';
}

void AppendSection(std::string& text, std::string_view header, int lines, const Shape& shape,
                   const Style& style, Random& random) {
    text += header;
    text += style.lineEnd;
    for (int k = 0; k < lines; ++k) {
        if (random.Below(64) == 0) {
            text += "; hint line ";
            text += std::to_string(k + 1);
            text += style.lineEnd;
        }
        AppendHintLine(text, shape, style, random);
        text += style.lineEnd;
    }
}

std::string Description(const Shape& shape, uint64_t seed) {
    Random random(seed);
    Style style = StyleOf(random);
    std::string text;
    auto line = [&](const std::string& content) { text += content + std::string(style.lineEnd); };
    line("TITLE \"Benchmark " + std::to_string(seed) + "\"");
    line("Number " + std::to_string(seed % 1000));
    line("WIDTH " + std::to_string(shape.width));
    line("height " + std::to_string(shape.height));
    for (int c = 0; c < shape.colours; ++c) {
        std::string colour;
        AppendColour(colour, c, random);
        line(colour);
    }
    line("");
    AppendSection(text, "COLUMNS", shape.width, shape, style, random);
    line("");
    AppendSection(text, "Rows:", shape.height, shape, style, random);
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot create " + path.string());
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

int Argument(const char* text, int lowest, int highest, const char* what) {
    int value = 0;
    std::string_view view(text);
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || value < lowest ||
        value > highest) {
        throw std::runtime_error(std::string(what) + " must be a whole number from " +
                                 std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fputs("usage: hintloom-bench-gen WIDTH HEIGHT COLOURS RUNS SEED OUTPUT [COUNT]\n",
                   stderr);
        return 2;
    }
    try {
        Shape shape{Argument(argv[1], 1, 32767, "WIDTH"), Argument(argv[2], 1, 32767, "HEIGHT"),
                    Argument(argv[3], 1, 9, "COLOURS"),
                    Argument(argv[4], 1, kMaxRunsPerLine, "RUNS")};
        auto seed = static_cast<uint64_t>(Argument(argv[5], 0, INT32_MAX, "SEED"));
        std::filesystem::path output(argv[6]);
        if (argc == 7) {
            WriteFile(output, Description(shape, seed));
            return 0;
        }
        int count = Argument(argv[7], 1, 1'000'000, "COUNT");
        std::filesystem::create_directories(output);
        for (int i = 0; i < count; ++i) {
            std::string name = "puzzle-" + std::to_string(i) + ".non";
            WriteFile(output / name, Description(shape, seed + static_cast<uint64_t>(i)));
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hintloom-bench-gen: %s\n", error.what());
        return 1;
    }
}
