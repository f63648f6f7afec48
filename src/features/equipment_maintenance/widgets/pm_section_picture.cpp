/*
 * Turns the data URL of an image block into a decoded picture and a state: setData() skips a value
 * it already holds, and otherwise has bytesOf() unpack the Base64 and PictureCache::decode() read
 * the bytes.
 */
#include "features/equipment_maintenance/widgets/pm_section_picture.h"

#include "widgets/images/picture_cache.h"


namespace qv {

std::optional<QByteArray> PmSectionPicture::bytesOf(const QString& dataUrl) {
    static const QString kScheme = QStringLiteral("data:image/");
    static const QString kBase64 = QStringLiteral(";base64");
    if (!dataUrl.startsWith(kScheme, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const qsizetype comma = dataUrl.indexOf(u',');
    if (comma < 0 || !QStringView(dataUrl).left(comma).endsWith(kBase64, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QByteArray payload = QStringView(dataUrl).mid(comma + 1).toLatin1();
    // Without the abort flag Qt skips characters outside the Base64 alphabet and would return
    // damaged bytes as valid.
    auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

void PmSectionPicture::setData(const std::optional<QString>& imageData) {
    if (decoded_ && imageData == data_) {
        return;
    }
    decoded_ = true;
    data_ = imageData;
    // Cleared first, so a value that fails to decode leaves a null image, which the last line
    // reads as Broken.
    picture_ = QImage();
    if (!imageData || imageData->isEmpty()) {
        state_ = State::None;
        return;
    }
    if (const std::optional<QByteArray> bytes = bytesOf(*imageData)) {
        picture_ = PictureCache::decode(*bytes);
    }
    state_ = picture_.isNull() ? State::Broken : State::Picture;
}

} // namespace qv
