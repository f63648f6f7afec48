/*
 * Converts between encoded bytes and QImage through in-memory Qt buffers. Failure is reported by a
 * null image or empty bytes rather than by an exception, and Encode accepts a null image, so a
 * failed Load can be passed straight on to it.
 */
#include "vistrel/plugin/image_codec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace vistrel {

namespace {

// The result borrows the memory of `bytes`, which must stay alive and unchanged while the view is
// in use.
QByteArray ViewOf(const Bytes& bytes) {
    // The reader only reads, so the bytes need not be copied.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

void SetError(std::string* error, const QString& text) {
    if (error) {
        *error = text.toStdString();
    }
}

} // namespace

bool ImageCodec::FitsPixelCap(std::int64_t width, std::int64_t height) {
    // Dividing avoids the overflow that width * height could cause, and the test for a positive
    // width protects the division. At width 8192 the limit is 67108864 / 8192 = 8192 rows.
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels / width;
}

QImage ImageCodec::Load(const Bytes& bytes, std::string* error) {
    QByteArray data = ViewOf(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so an image that reports too many pixels is refused
    // before memory is allocated for them.
    const QSize size = reader.size();
    if (size.isValid() && !FitsPixelCap(size.width(), size.height())) {
        SetError(error, QStringLiteral("Image too large"));
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error, reader.errorString());
    }
    return image;
}

Bytes ImageCodec::Encode(const QImage& image, ImageEncoder encoder, std::optional<int> quality) {
    if (image.isNull() || (quality && (*quality < 0 || *quality > 100))) {
        return {};
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, encoder == ImageEncoder::Jpeg ? "jpeg" : "png");
    // Without a quality the writer keeps its own default.
    if (quality) {
        writer.setQuality(*quality);
    }
    if (!writer.write(image)) {
        return {};
    }
    return Bytes(out.begin(), out.end());
}

} // namespace vistrel
