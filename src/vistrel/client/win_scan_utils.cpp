/*
 * Gets text lines and QR codes out of photo files. For text, recognizeTagLines waits for the
 * plug-in's reading and flattens its blocks into lines, each with the top edge of its box. For QR
 * codes, decodeQrFromImage works in this process: it reads the file, decodes the image, shrinks it
 * through qrSearchImage and searches it with ZXing. That path has no co_await, so its work is done
 * on the caller's thread before the task is returned.
 */
#include "vistrel/client/win_scan_utils.h"

#include "core/logging/console_log.h"
#include "vistrel/client/ocr_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <ZXing/ReadBarcode.h>
#include <algorithm>

namespace qv {

namespace {

constexpr int kMaxQrSearchWidth = 1280;

// Created at the first use and shared by later calls; it is given no messenger, so each call looks
// up the app-wide one.
const OcrReader& ocrReader() {
    static const OcrReader reader;
    return reader;
}

void reportQrFailure(const QString& reason) {
    qCDebug(qv::consoleLog).noquote() << "[WinQR] decode failed: " + reason;
}

// Has three outcomes: not recognised, recognised with a null image and an error, or recognised
// with pixels.
struct DecodedPhoto {
    QImage image;
    bool recognised = false; // the content is an image format the decoder knows
    QString error;
};

DecodedPhoto decodePhoto(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before reading, so that content of an unknown format can be told apart from a damaged
    // image.
    if (reader.format().isEmpty()) {
        return {};
    }
    DecodedPhoto photo{reader.read(), true, {}};
    if (photo.image.isNull()) {
        photo.error = reader.errorString();
    }
    return photo;
}

std::optional<QString> readQr(const QImage& photo, QString& error) {
    // Opaque 0xAARRGGBB words, which lie in memory as B, G, R, A on this byte order.
    const QImage pixels = qrSearchImage(photo).convertToFormat(QImage::Format_RGB32);
    // The view borrows the memory of pixels without copying, so pixels must stay alive until
    // ReadBarcode is done.
    const ZXing::ImageView view(pixels.constBits(), pixels.width(), pixels.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(pixels.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setBinarizer(ZXing::Binarizer::LocalAverage);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // An invalid result with no error of its own means that the search found no code.
    if (!result.isValid()) {
        error = result.error() ? QString::fromStdString(ZXing::ToString(result.error()))
                               : QStringLiteral("No QR code found");
        return std::nullopt;
    }
    return QString::fromStdString(result.text()).trimmed();
}

} // namespace

QImage qrSearchImage(const QImage& photo) {
    if (photo.width() <= kMaxQrSearchWidth) {
        return photo;
    }
    // A photo of 4000 x 3000 becomes 1280 x 960. A very flat one of 5000 x 2 comes to 0.512, which
    // the cast cuts to 0, so the height is held at 1 or more.
    const int height = std::max(
        1, static_cast<int>(static_cast<double>(photo.height()) * kMaxQrSearchWidth / photo.width()));
    return photo.scaled(kMaxQrSearchWidth, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QCoro::Task<QList<CarcassTagLine>> recognizeTagLines(const QString& photoPath) {
    auto reading = ocrReader().readFromPath(photoPath);
    const OcrResult result = co_await std::move(reading);
    QList<CarcassTagLine> lines;
    for (const auto& block : result.blocks) {
        for (const auto& line : block.lines) {
            const QString text = line.text.trimmed();
            if (!text.isEmpty()) {
                lines.append({text, line.boundingBox.top()});
            }
        }
    }
    co_return lines;
}

QCoro::Task<std::optional<QString>> decodeQrFromImage(const QString& photoPath) {
    try {
        QFile file(photoPath);
        if (!file.open(QIODevice::ReadOnly)) {
            reportQrFailure(file.errorString());
            co_return std::nullopt;
        }
        const DecodedPhoto photo = decodePhoto(file.readAll());
        // An unknown format gives none without a report, unlike a file that does not open or an
        // image that does not decode.
        if (!photo.recognised) {
            co_return std::nullopt;
        }
        if (photo.image.isNull()) {
            reportQrFailure(photo.error);
            co_return std::nullopt;
        }
        QString error;
        std::optional<QString> text = readQr(photo.image, error);
        if (!text) {
            reportQrFailure(error);
            co_return std::nullopt;
        }
        // A code holding just white space was trimmed to nothing and counts as no code.
        co_return text->isEmpty() ? std::nullopt : text;
    } catch (const std::exception& e) {
        reportQrFailure(QString::fromLocal8Bit(e.what()));
        co_return std::nullopt;
    }
}

} // namespace qv
