// The picture module's entry point and Qt's image readers and writers behind it.
#include "image/module.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>
#include <new>

namespace hintloom {

namespace {

// Well above the pixels of the largest picture taken, and far below what a forged header asks.
constexpr int kAllocationLimitMiB = 64;
constexpr qsizetype kMostIndexedColours = 256;
constexpr const char* kDamaged = "cannot be read as a picture: it is cut short or damaged";

QtMessageHandler qtHandler = nullptr;
bool dropWarnings = false;

// Set on the thread that decodes when libjpeg finds the data of a JPEG file ending before its
// picture does, which Qt's reader passes on only as a warning, making the missing rows up.
thread_local bool jpegCutShort = false;

// Qt's image plugins warn about what does not matter here (an sRGB profile's checksum, say), and
// standard error carries the program's own messages only; a program with Qt running of its own
// (the desktop's) gets them all.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && context.category != nullptr &&
        std::strcmp(context.category, "qt.gui.imageio.jpeg") == 0 &&
        message.contains(QStringLiteral("premature end"), Qt::CaseInsensitive)) {
        jpegCutShort = true;
    }
    bool dropped = dropWarnings && type != QtCriticalMsg && type != QtFatalMsg;
    if (!dropped && qtHandler) qtHandler(type, context, message);
}

// Qt's reason in parentheses, where it gives one that says more than that it failed.
std::string Reason(const char* what, const QString& qtSays) {
    std::string says = qtSays.toStdString();
    bool saysNothing = says.empty() || says == "Unknown error";
    return std::string(what) + (saysNothing ? "" : " (" + says + ")");
}

// The pixels of `image`, and its colour table where it has one.
Pixels PixelsOf(QImage image) {
    Pixels pixels;
    for (QRgb colour : image.colorTable()) pixels.palette.push_back(colour);
    image.convertTo(QImage::Format_ARGB32);
    if (image.isNull()) throw std::bad_alloc();
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.argb.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), row, row + image.width());
    }
    return pixels;
}

// The first frame of an animation, as of any other picture.
std::string Read(const std::string& bytes, Pixels& pixels) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A photo taken on its side shows as it was taken.
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid() && !reader.canRead()) {
        if (reader.error() == QImageReader::UnsupportedFormatError) {
            return "is no picture of a format that can be read (PNG, GIF, BMP, JPEG)";
        }
        return Reason(kDamaged, reader.errorString());
    }
    if (size.isValid()) {
        std::string why = WhyNotImageSize(size.width(), size.height());
        if (!why.empty()) return why;
    }
    jpegCutShort = false;
    QImage image = reader.read();
    if (image.isNull()) return Reason(kDamaged, reader.errorString());
    if (jpegCutShort)
        return "is a JPEG file cut short: its data ends before its last row of pixels";
    if (std::string why = WhyNotImageSize(image.width(), image.height()); !why.empty()) {
        return why;
    }
    pixels = PixelsOf(std::move(image));
    return {};
}

// Indexed by the colour table where every pixel is in it, else in full colour.
QImage ImageOf(const Pixels& pixels) {
    QList<QRgb> table(pixels.palette.begin(), pixels.palette.end());
    bool indexed = !table.isEmpty() && table.size() <= kMostIndexedColours;
    for (size_t k = 0; indexed && k < pixels.argb.size(); ++k) {
        indexed = table.contains(pixels.argb[k]);
    }
    QImage image(pixels.width, pixels.height,
                 indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    if (image.isNull()) throw std::bad_alloc();
    if (indexed) image.setColorTable(table);
    const Argb* pixel = pixels.argb.data();
    for (int y = 0; y < pixels.height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < pixels.width; ++x, ++pixel) {
            if (indexed) {
                line[x] = static_cast<uchar>(table.indexOf(*pixel));
            } else {
                reinterpret_cast<QRgb*>(line)[x] = *pixel;
            }
        }
    }
    return image;
}

template <typename Work>
std::string FailureOf(Work work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return "not enough memory for the picture";
    } catch (const std::exception& error) {
        return error.what();
    }
}

class QtImageCodec final : public ImageCodec {
  public:
    QtImageCodec() {
        QImageReader::setAllocationLimit(kAllocationLimitMiB);
        // Once, so that the handler never passes messages on to itself.
        [[maybe_unused]] static const bool installed = [] {
            dropWarnings = QCoreApplication::instance() == nullptr;
            qtHandler = qInstallMessageHandler(OnQtMessage);
            return true;
        }();
    }

    DecodedImage Decode(const std::string& bytes) const noexcept override {
        DecodedImage decoded;
        decoded.failure = FailureOf([&] { return Read(bytes, decoded.pixels); });
        if (!decoded.failure.empty()) decoded.pixels = {};
        return decoded;
    }

    EncodedImage EncodePng(const Pixels& pixels) const noexcept override {
        EncodedImage encoded;
        encoded.failure = FailureOf([&]() -> std::string {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            if (!writer.write(ImageOf(pixels))) {
                return Reason("the PNG picture could not be made", writer.errorString());
            }
            encoded.bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
            return {};
        });
        return encoded;
    }
};

}  // namespace

}  // namespace hintloom

extern "C" __attribute__((visibility("default"))) hintloom::ImageCodec* HintloomMakePictureCodec() {
    try {
        return new hintloom::QtImageCodec;
    } catch (...) {
        return nullptr;
    }
}
