#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace hintloom::testing {

// A description with colours B and R whose totals disagree: B 2 and 3, R 1 and 2.
inline constexpr char kMismatchedDescription[] =
    "TITLE Mixed\r\nNUMBER 2\r\nWIDTH 2\r\nHEIGHT 2\r\n"
    "COLOUR B,0,0,0\r\nCOLOUR R,255,0,0\r\n"
    "COLUMNS\r\nB2\r\nR1\r\nROWS\r\nB1,R2\r\nB2\r\n";

inline constexpr char kMismatchOfB[] =
    "Colour code 'B':\r\n         2 squares according to column hints\r\n"
    "         3 squares according to row hints";
inline constexpr char kMismatchOfR[] =
    "Colour code 'R':\r\n         1 squares according to column hints\r\n"
    "         2 squares according to row hints";

// Fails at its WIDTH line.
inline constexpr char kBrokenDescription[] = "TITLE Broken\r\nWIDTH wide\r\nHEIGHT 1\r\n";

inline const std::filesystem::path kGoldenFolder =
    std::filesystem::path(HINTLOOM_TEST_DATA) / "golden";

inline QString QPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace hintloom::testing
