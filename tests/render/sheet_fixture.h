#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

#include "model/puzzle.h"
#include "render/render.h"
#include "solver/picture.h"

namespace hintloom::testing {

// Rows of a picture: '.' empty, '1'..'9' a colour.
Picture PictureOf(const std::vector<std::string>& rows);

// The puzzle whose hints the picture gives, with these colours (RGB), titled "Test", number 7.
Puzzle PuzzleOf(const std::vector<std::string>& rows, const std::vector<QColor>& colours);

// A colour puzzle of 12 x 7 with an empty column and an empty row, red and navy (one with black
// numbers, one with white), and its picture.
inline const std::vector<std::string> kPicture = {
    "11.2222..1.1", "11.2..2..1..", "...2222....1", "............",
    "1..2..2.111.", "1.22..2.1.1.", "111...2.111.",
};
inline const std::vector<QColor> kColours = {QColor(0xE6, 0x39, 0x46), QColor(29, 53, 87)};

// A black-and-white puzzle of that size without a run, from "big.txt".
Puzzle EmptyPuzzle(int16_t width, int16_t height);

// What the sheet of `puzzle` draws with these options, decoded from its PNG.
QImage DrawnPng(const Sheet& sheet, const ImageOptions& options = {});

// Where square (row, column) lies in a PNG drawn at `cellPixels`.
QRectF SquareInPng(const Sheet& sheet, int row, int column, double cellPixels);

}  // namespace hintloom::testing
