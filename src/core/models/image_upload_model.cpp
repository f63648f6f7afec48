/*
 * Writes an uploaded picture as JSON and copies it with changes. Absent fields still get their
 * key, with null as the value. The Base64 text and the raw bytes are handled as separate fields,
 * and neither is derived from the other.
 */
#include "core/models/image_upload_model.h"

namespace qv {

namespace {

template <typename T> ordered_json orNull(const std::optional<T>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

// Absent bytes give null, while present but empty bytes give [].
ordered_json byteArray(const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        return nullptr;
    }
    ordered_json out = ordered_json::array();
    for (const char b : *bytes) {
        // char may be signed, so without the cast the byte 0xFF could be written as -1 and not
        // 255.
        out.push_back(static_cast<unsigned char>(b));
    }
    return out;
}

// Returns an optional, unlike value_or, so a field absent on both sides stays absent. A change of
// nullopt means "keep", so copyWith cannot clear a field.
template <typename T> std::optional<T> pick(const std::optional<T>& change, const std::optional<T>& current) {
    return change ? change : current;
}

} // namespace

ordered_json ImageUploadModel::toJson() const {
    return {{"bresp", bresp.toJson()},
            {"base64String", orNull(base64String)},
            {"bytesImage", byteArray(bytesImage)},
            {"fileName", orNull(fileName)},
            {"fileType", orNull(fileType)},
            {"hasDescription", orNull(hasDescription)},
            {"description", orNull(description)}};
}

ImageUploadModel ImageUploadModel::copyWith(const Changes& c) const {
    return {c.bresp.value_or(bresp),         pick(c.base64String, base64String),
            pick(c.bytesImage, bytesImage),  pick(c.fileName, fileName),
            pick(c.fileType, fileType),      pick(c.hasDescription, hasDescription),
            pick(c.description, description)};
}

} // namespace qv
