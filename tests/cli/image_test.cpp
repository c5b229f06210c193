// Pictures as a user imports and exports them, made here with Qt as any drawing program would.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "cli_fixture.h"
#include "support/png_chunk.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

// The picture of tests/golden/four-colours.gif: white, red, green and blue, by its colour table.
constexpr QRgb kColours[] = {0x00000000, 0xFFE63946, 0xFF2E8B57, 0xFF1D4E89};
constexpr int kSquares[3][4] = {{1, 1, 0, 2}, {0, 3, 3, 2}, {1, 0, 2, 2}};

// After the title, which is the picture's name.
const std::string kDescription =
    "NUMBER \"\"\nWIDTH 4\nHEIGHT 3\nCOLOUR R, 230, 57, 70\nCOLOUR G, 46, 139, 87\n"
    "COLOUR B, 29, 78, 137\nCOLUMNS\nR1, R1\nR1, B1\nB1, G1\nG3\nROWS\nR2, G1\nB2, G1\nR1, G2\n";

QImage FourColours(QRgb empty) {
    QImage image(4, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.setPixel(x, y, kSquares[y][x] == 0 ? empty : kColours[kSquares[y][x]]);
        }
    }
    return image;
}

// Stripes of four colours, a column each, in a picture of any size.
QImage Stripes(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, kColours[1 + x % 3]);
    }
    return image;
}

using ImageTest = testing::CliFolderTest;

// A PNG whose empty squares are transparent, a BMP whose are white and a GIF by its colour table
// make one puzzle, and every command reads a picture by its content, whatever its name.
TEST_F(ImageTest, ImportsPngBmpAndGifAlike) {
    ASSERT_TRUE(FourColours(0x00000000).save(QString::fromStdString(At("png.png")), "PNG"));
    ASSERT_TRUE(FourColours(0xFFFFFFFF).save(QString::fromStdString(At("bmp.bmp")), "BMP"));
    WriteBytes(At("gif.gif"), ReadBytes(HINTLOOM_TEST_DATA "/golden/four-colours.gif"));
    for (std::string name : {"png", "bmp", "gif"}) {
        ProcessResult imported = Run({"import", At(name + "." + name), "-o", "-"});
        EXPECT_EQ(imported.status, 0) << name << imported.err;
        EXPECT_EQ(imported.err, "") << name;
        EXPECT_EQ(imported.out, "TITLE \"" + name + "\"\n" + kDescription) << name;
    }
    // Standard input has no name to give.
    ProcessResult piped = Run({"import", "-", "-o", "-"}, ReadBytes(At("png.png")));
    EXPECT_EQ(piped.out, "TITLE \"\"\n" + kDescription);
    // A JPEG is read through Qt's plugin, though its compression smudges a picture this small.
    ASSERT_TRUE(FourColours(0xFFFFFFFF).save(QString::fromStdString(At("jpeg.jpg")), "JPEG", 100));
    ProcessResult jpeg = Run({"import", At("jpeg.jpg"), "--colours", "3", "-o", "-"});
    EXPECT_EQ(jpeg.status, 0) << jpeg.err;
    EXPECT_NE(jpeg.out.find("WIDTH 4\nHEIGHT 3\n"), std::string::npos) << jpeg.out;
    std::filesystem::copy_file(At("png.png"), At("picture"));
    EXPECT_EQ(Run({"check", At("picture")}).out,
              At("picture") + ": one picture, solvable line by line\n");
    EXPECT_EQ(Run({"convert", At("picture")}).err,
              "hintloom-cli: " + At("picture") + ": is a picture; hintloom-cli import reads it\n");
}

// Eleven colours are two too many: the two least unlike their neighbours merge into them, and
// the warning says so; --colours keeps fewer.
TEST_F(ImageTest, MergesColoursPastNineOrPastWhatIsAsked) {
    const QRgb eleven[] = {0xFF000000, 0xFFE63946, 0xFF2E8B57, 0xFF1D4E89, 0xFFFFD60A, 0xFF79553D,
                           0xFF800080, 0xFFFF8C00, 0xFF808080, 0xFF050505, 0xFFE0404A};
    QImage image(11, 2, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    for (int x = 0; x < 11; ++x) image.setPixel(x, 0, eleven[x]);
    for (int x = 0; x < 9; ++x) image.setPixel(x, 1, eleven[x]);
    ASSERT_TRUE(image.save(QString::fromStdString(At("eleven.png"))));
    ProcessResult nine = Run({"import", At("eleven.png")});
    EXPECT_EQ(nine.status, 0);
    EXPECT_EQ(nine.err, "hintloom-cli: " + At("eleven.png") +
                            ": warning: the picture has 11 colours and the puzzle keeps 9, so the "
                            "nearest were merged: #050505 (1 square) became #000000 B, #E0404A "
                            "(1 square) became #E63946 R\n");
    ProcessResult two = Run({"import", At("eleven.png"), "--colours", "2", "-o", "-"});
    EXPECT_EQ(two.status, 0);
    // Yellow and orange look most like red, the browns and greys like black.
    EXPECT_EQ(
        two.out,
        "TITLE \"eleven\"\nNUMBER \"\"\nWIDTH 11\nHEIGHT 2\nCOLOUR B, 0, 0, 0\nCOLOUR R, 230, 57, "
        "70\nCOLUMNS\nB2\nR2\nB2\nB2\nR2\nB2\nB2\nR2\nB2\nB1\nR1\nROWS\nB1, R1, B2, R1, "
        "B2, R1, B2, R1\nB1, R1, B2, R1, B2, R1, B1\n");
    EXPECT_NE(two.err.find("has 11 colours and the puzzle keeps 2"), std::string::npos);
    EXPECT_EQ(Run({"import", At("eleven.png"), "--colours", "10"}).status, 2);
    EXPECT_EQ(Run({"import", At("eleven.png"), "--colours", "0"}).status, 2);
}

// A picture exported from its own import is the same picture, pixel for pixel, its empty squares
// transparent; and it imports to the same description.
TEST_F(ImageTest, ExportsThePictureItWasImportedFrom) {
    const QImage drawn = FourColours(0x00000000);
    ASSERT_TRUE(drawn.save(QString::fromStdString(At("drawn.png"))));
    ASSERT_EQ(Run({"import", At("drawn.png"), "-o", At("drawn.txt")}).status, 0);
    ProcessResult exported = Run({"export", At("drawn.txt"), "--to", "png"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    QImage written(QString::fromStdString(At("drawn.png")));
    ASSERT_EQ(written.size(), drawn.size());
    written.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            QRgb expected = drawn.pixel(x, y);
            EXPECT_EQ(written.pixel(x, y), qAlpha(expected) == 0 ? 0x00FFFFFF : expected)
                << x << ", " << y;
        }
    }
    ASSERT_EQ(Run({"import", At("drawn.png"), "-o", At("again.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(At("again.txt")), ReadBytes(At("drawn.txt")));
    // A picture read back numbers its colours as the puzzle did, whatever square comes first.
    WriteBytes(At("heart.txt"), ReadBytes(HINTLOOM_EXAMPLES "/strawberry.txt"));
    ASSERT_EQ(Run({"export", At("heart.txt"), "--to", "png"}).status, 0);
    ASSERT_EQ(Run({"export", At("heart.png"), "--to", "png", "-o", At("copy.png")}).status, 0);
    EXPECT_EQ(ReadBytes(At("copy.png")), ReadBytes(At("heart.png")));
}

TEST_F(ImageTest, RefusesAColourThatWouldReadAsEmpty) {
    WriteBytes(At("snow.txt"), "WIDTH 1\nHEIGHT 1\nCOLOUR W, 0xFFFFFF\nCOLUMNS\nW1\nROWS\nW1\n");
    ProcessResult refused = Run({"export", At("snow.txt"), "--to", "png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("snow.txt") +
                               ":3: colour 1 'W' is white, which a picture shows as empty; give "
                               "it another RGB to write the puzzle as a picture\n");
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"snow.txt"});
}

// A photo taken on its side says so in its EXIF orientation, and is read upright.
TEST_F(ImageTest, TurnsAPhotoAsItsOrientationSays) {
    ASSERT_TRUE(FourColours(0xFFFFFFFF).save(QString::fromStdString(At("side.jpg")), "JPEG", 100));
    // After the start marker: an APP1 segment whose one EXIF field, orientation, is 6, "turned a
    // quarter clockwise to be seen upright".
    const std::string exif(
        "\xFF\xE1\x00\x22"
        "Exif\0\0"
        "II\x2A\0\x08\0\0\0"
        "\x01\0"
        "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
        "\0\0\0\0",
        36);
    WriteBytes(At("side.jpg"), ReadBytes(At("side.jpg")).insert(2, exif));
    ProcessResult imported = Run({"import", At("side.jpg"), "--colours", "3", "-o", "-"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("WIDTH 3\nHEIGHT 4\n"), std::string::npos) << imported.out;
}

// A picture that is cut short, damaged or larger than a puzzle may be is refused with one line
// naming it, and nothing is written.
TEST_F(ImageTest, RefusesAPictureItCannotUse) {
    ASSERT_TRUE(FourColours(0x00000000).save(QString::fromStdString(At("whole.png"))));
    ASSERT_TRUE(FourColours(0xFFFFFFFF).save(QString::fromStdString(At("whole.bmp"))));
    ASSERT_TRUE(FourColours(0xFFFFFFFF).save(QString::fromStdString(At("whole.jpg"))));
    const std::string png = ReadBytes(At("whole.png"));
    const std::string bmp = ReadBytes(At("whole.bmp"));
    const std::string jpeg = ReadBytes(At("whole.jpg"));
    // Large enough that its first half ends inside the pixels' data.
    ASSERT_TRUE(Stripes(64, 48).save(QString::fromStdString(At("large.jpg")), "JPEG", 100));
    const std::string largeJpeg = ReadBytes(At("large.jpg"));
    std::string damaged = png;
    damaged[png.size() - 20] ^= 0x40;
    const std::string header = std::string("\x89PNG\r\n\x1A\n", 8);
    const std::string gif = ReadBytes(HINTLOOM_TEST_DATA "/golden/four-colours.gif");
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut.png", png.substr(0, png.size() - 30),
         "is a PNG file cut short: it ends inside a chunk"},
        {"damaged.png", damaged, "is a damaged PNG file: a chunk's checksum is wrong"},
        {"huge.png",
         header +
             testing::PngChunk("IHDR", std::string("\0\0\x75\x30\0\0\x75\x30\x08\x02\0\0\0", 13)) +
             testing::PngChunk("IDAT", "") + testing::PngChunk("IEND", ""),
         "is a picture of 30000 x 30000 pixels, 900000000 squares; a puzzle of more than "
         "4194304 squares cannot be checked"},
        {"wide.gif", "GIF89a" + std::string("\x40\x9c\x01\x00\x81\x00\x00", 7) + gif.substr(13),
         "is a picture of 40000 x 1 pixels; a puzzle file holds at most 32767 squares a side"},
        // Sizes that Qt's readers learn only in decoding, past what they may allocate.
        {"screen.gif", "GIF89a" + std::string("\x30\x75\x30\x75", 4) + gif.substr(10),
         "is a picture of 30000 x 30000 pixels, 900000000 squares; a puzzle of more than "
         "4194304 squares cannot be checked"},
        {"huge.bmp",
         bmp.substr(0, 18) + std::string("\x30\x75\0\0\x30\x75\0\0", 8) + bmp.substr(26),
         "is a picture of 30000 x 30000 pixels, 900000000 squares; a puzzle of more than "
         "4194304 squares cannot be checked"},
        {"cut.gif", gif.substr(0, 30),
         "is a GIF file cut short: it ends before its first picture does"},
        // Cuts that Qt's readers take for whole pictures, with rows made up.
        {"cut-data.gif", gif.substr(0, gif.size() - 2),
         "is a GIF file cut short: it ends before its first picture does"},
        {"cut.bmp", bmp.substr(0, bmp.size() - 4),
         "is a BMP file cut short: it ends before its last row of pixels"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() - 2),
         "is a JPEG file cut short: it ends before its end marker"},
        {"half.jpg", largeJpeg.substr(0, largeJpeg.size() / 2) + "\xFF\xD9",
         "is a JPEG file cut short: its data ends before its last row of pixels"},
        {"negative.bmp", bmp.substr(0, 18) + "\xFC\xFF\xFF\xFF" + bmp.substr(22),
         "is a damaged BMP file: its header gives a width of -4 pixels"},
    };
    for (const auto& picture : cases) {
        WriteBytes(At(picture.name), picture.bytes);
        ProcessResult refused = Run({"import", At(picture.name)});
        EXPECT_EQ(refused.status, 1) << picture.name;
        EXPECT_EQ(refused.err, "hintloom-cli: " + At(picture.name) + ": " + picture.reason + "\n");
        EXPECT_EQ(Run({"check", At(picture.name)}).err, refused.err);
    }
    EXPECT_EQ(folder_.Names().size(), std::size(cases) + 4);
}

}  // namespace
}  // namespace hintloom
