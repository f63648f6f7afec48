#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv {

// The picture the image upload page hands back. Every field but bresp is optional (absent when not given);
// build one with designated initializers: ImageUploadModel{.fileName = name, .fileType = "jpeg"}.
struct ImageUploadModel {
    BaseResult bresp;
    std::optional<QString> base64String;
    std::optional<QByteArray> bytesImage;
    std::optional<QString> fileName;
    std::optional<QString> fileType;
    std::optional<bool> hasDescription;
    std::optional<QString> description;

    static ImageUploadModel empty() { return {}; }
    // Absent fields are written as null; the bytes as an array of byte values.
    ordered_json toJson() const;

    struct Changes {
        std::optional<BaseResult> bresp;
        std::optional<QString> base64String;
        std::optional<QByteArray> bytesImage;
        std::optional<QString> fileName;
        std::optional<QString> fileType;
        std::optional<bool> hasDescription;
        std::optional<QString> description;
    };
    ImageUploadModel copyWith(const Changes& changes) const;

    friend bool operator==(const ImageUploadModel&, const ImageUploadModel&) = default;
};

} // namespace qv
