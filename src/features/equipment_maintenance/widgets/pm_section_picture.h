#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace qv {

// The picture of an image block, decoded from its data URL ("data:image/<type>;base64,<payload>")
// once per value rather than at every paint. Data that is not such a URL, Base64 that is not
// valid, bytes that do not decode and pictures above the image reader's allocation limit are
// broken.
class PmSectionPicture {
public:
    enum class State { None, Broken, Picture };

    // Decodes when the data differs from the last given; none or empty data is no picture.
    void setData(const std::optional<QString>& imageData);

    State state() const { return state_; }
    const QImage& picture() const { return picture_; }
    // The bytes a data URL carries; none when it is not one or its Base64 is not valid.
    static std::optional<QByteArray> bytesOf(const QString& dataUrl);

private:
    std::optional<QString> data_;
    bool decoded_ = false;
    State state_ = State::None;
    QImage picture_;
};

} // namespace qv
