#include "formats/image/colour_merge.h"

#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace hintloom {

namespace {

constexpr size_t kMostCompared = 256;

double Linear(int16_t component) {
    double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// A set of colours merged so far, shown as its keeper.
struct Group {
    size_t keeper = 0;  // its most common colour, the earliest of equals
    size_t squares = 0;
    Lab lab;
    size_t keeperSquares = 0;
};

// `other` merged into `one`.
void Merge(Group& one, const Group& other) {
    bool otherWins = other.keeperSquares > one.keeperSquares ||
                     (other.keeperSquares == one.keeperSquares && other.keeper < one.keeper);
    if (otherWins) {
        one.keeper = other.keeper;
        one.lab = other.lab;
        one.keeperSquares = other.keeperSquares;
    }
    one.squares += other.squares;
}

double SquaredDistance(const Lab& one, const Lab& other) {
    double dl = one.l - other.l;
    double da = one.a - other.a;
    double db = one.b - other.b;
    return dl * dl + da * da + db * db;
}

double MergeCost(const Group& one, const Group& other) {
    auto n1 = static_cast<double>(one.squares);
    auto n2 = static_cast<double>(other.squares);
    return n1 * n2 / (n1 + n2) * SquaredDistance(one.lab, other.lab);
}

// The groups of colours alike in their leading `bits` bits of each component; `groupOf` then gives
// each colour's group.
std::vector<Group> GroupByLeadingBits(const std::vector<CountedColour>& colours,
                                      const std::vector<Group>& before, int bits,
                                      std::vector<size_t>& groupOf) {
    std::map<int, size_t> byCube;
    std::vector<Group> groups;
    std::vector<size_t> merged(before.size());
    for (size_t g = 0; g < before.size(); ++g) {
        const std::array<int16_t, 3>& rgb = colours[before[g].keeper].rgb;
        int cube = 0;
        for (int16_t component : rgb) cube = (cube << bits) | (component >> (8 - bits));
        auto [at, added] = byCube.try_emplace(cube, groups.size());
        if (added) {
            groups.push_back(before[g]);
        } else {
            Merge(groups[at->second], before[g]);
        }
        merged[g] = at->second;
    }
    for (size_t& group : groupOf) group = merged[group];
    return groups;
}

}  // namespace

Lab LabOf(const std::array<int16_t, 3>& rgb) {
    double r = Linear(rgb[0]);
    double g = Linear(rgb[1]);
    double b = Linear(rgb[2]);
    double x = LabCurve((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    double y = LabCurve(0.2126 * r + 0.7152 * g + 0.0722 * b);
    double z = LabCurve((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

std::vector<size_t> MergeColours(const std::vector<CountedColour>& colours, size_t most) {
    std::vector<size_t> into(colours.size());
    std::iota(into.begin(), into.end(), size_t{0});
    if (colours.size() <= most) return into;
    std::vector<Group> groups;
    for (size_t i = 0; i < colours.size(); ++i) {
        groups.push_back({i, colours[i].squares, LabOf(colours[i].rgb), colours[i].squares});
    }
    std::vector<size_t> groupOf = into;
    for (int bits = 5; groups.size() > kMostCompared; --bits) {
        groups = GroupByLeadingBits(colours, groups, bits, groupOf);
    }
    // Each group's index among those left, for the colours' groups at the end.
    std::vector<size_t> mergedInto(groups.size());
    std::iota(mergedInto.begin(), mergedInto.end(), size_t{0});
    std::vector<bool> alive(groups.size(), true);
    for (size_t left = groups.size(); left > most; --left) {
        double cheapest = std::numeric_limits<double>::infinity();
        size_t one = 0;
        size_t other = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            for (size_t j = i + 1; alive[i] && j < groups.size(); ++j) {
                if (!alive[j]) continue;
                double cost = MergeCost(groups[i], groups[j]);
                if (cost < cheapest) {
                    cheapest = cost;
                    one = i;
                    other = j;
                }
            }
        }
        Merge(groups[one], groups[other]);
        alive[other] = false;
        for (size_t& g : mergedInto) {
            if (g == other) g = one;
        }
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        into[i] = groups[mergedInto[groupOf[i]]].keeper;
    }
    return into;
}

}  // namespace hintloom
