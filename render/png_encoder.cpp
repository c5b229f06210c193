#include "render/png_encoder.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "base/crc32.h"

namespace hintloom {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kDeflateLevel = 3;
constexpr size_t kLargestChunk = size_t{1} << 20;  // of image data; PNG allows up to 2^31 - 1
constexpr unsigned char kSubFilter = 1;
constexpr unsigned char kUpFilter = 2;
constexpr int kBytesPerPixel = 3;

void PutBigEndian(uint32_t value, std::string& bytes) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
}

// Length, type, data and the CRC of type and data.
void PutChunk(const char (&type)[5], const char* data, size_t size, std::string& png) {
    PutBigEndian(static_cast<uint32_t>(size), png);
    size_t typeAt = png.size();
    png.append(type, 4);
    png.append(data, size);
    PutBigEndian(Crc32(png.data() + typeAt, size + 4), png);
}

std::string Header(const QImage& image) {
    std::string header;
    PutBigEndian(static_cast<uint32_t>(image.width()), header);
    PutBigEndian(static_cast<uint32_t>(image.height()), header);
    header +=
        std::string{8, 2, 0, 0, 0};  // 8 bits, RGB; deflate, the standard filters, no interlace
    return header;
}

}  // namespace

std::string EncodePng(const QImage& image) {
    auto width = static_cast<size_t>(image.width());
    size_t rowBytes = 1 + kBytesPerPixel * width;
    QByteArray filtered(static_cast<qsizetype>(rowBytes * static_cast<size_t>(image.height())),
                        Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(filtered.data());
    // A row like the one above it is Up-filtered, all zeros; any other is Sub-filtered, each byte
    // less the one a pixel before it: runs of zeros wherever the colour stays, as it mostly does.
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (y > 0 && std::memcmp(pixels, image.constScanLine(y - 1), sizeof(QRgb) * width) == 0) {
            *out = kUpFilter;
            std::memset(out + 1, 0, rowBytes - 1);
            out += rowBytes;
            continue;
        }
        *out++ = kSubFilter;
        QRgb before = 0;  // Sub counts the bytes left of the row as 0
        for (size_t x = 0; x < width; ++x) {
            QRgb pixel = pixels[x];
            *out++ = static_cast<unsigned char>(qRed(pixel) - qRed(before));
            *out++ = static_cast<unsigned char>(qGreen(pixel) - qGreen(before));
            *out++ = static_cast<unsigned char>(qBlue(pixel) - qBlue(before));
            before = pixel;
        }
    }
    // qCompress gives a zlib stream, as image data is, after four bytes of the size it packed.
    QByteArray compressed = qCompress(filtered, kDeflateLevel);
    if (compressed.size() <= 4) throw std::bad_alloc();
    filtered.clear();
    const char* stream = compressed.constData() + 4;
    auto streamSize = static_cast<size_t>(compressed.size() - 4);
    std::string png(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string header = Header(image);
    PutChunk("IHDR", header.data(), header.size(), png);
    for (size_t at = 0; at < streamSize; at += kLargestChunk) {
        PutChunk("IDAT", stream + at, std::min(kLargestChunk, streamSize - at), png);
    }
    PutChunk("IEND", nullptr, 0, png);
    return png;
}

}  // namespace hintloom
