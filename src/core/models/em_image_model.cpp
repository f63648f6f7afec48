/*
 * Creates blank picture records, reads and writes them as JSON, and copies them with changes. A
 * written record does not read back identical: the time of day is dropped and an absent thumbnail
 * address becomes an empty text.
 */
#include "core/models/em_image_model.h"

#include "core/models/model_json.h"

namespace qv {

EMImageModel EMImageModel::empty() {
    EMImageModel blank;
    // Reads the clock, so two blanks made at different moments can compare unequal.
    blank.dateCreated = DateTime::now();
    // Holds an empty text, not nullopt. Equality tells the two apart, though toJson writes both as
    // "".
    blank.imageThumbURL = QString();
    return blank;
}

EMImageModel EMImageModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "EMImageModel");
    return {json::toText(obj, "UUID"),
            json::toInt(obj, "ID"),
            json::toText(obj, "FileName"),
            json::toText(obj, "FileType"),
            json::toText(obj, "FileData"),
            json::toText(obj, "Description"),
            model_json::toDateTime(obj, "DateCreated"),
            json::toText(obj, "UploadedBy"),
            json::toInt(obj, "Sequence"),
            json::toOptText(obj, "ImageThumbURL")};
}

ordered_json EMImageModel::toJson() const {
    return {{"UUID", uuid},
            {"ID", id},
            {"FileName", fileName},
            {"FileType", fileType},
            {"FileData", fileData},
            {"Description", description},
            {"DateCreated", dateCreated.date().toString(QStringLiteral("yyyy-MM-dd"))},
            {"UploadedBy", uploadedBy},
            {"Sequence", sequence},
            {"ImageThumbURL", imageThumbURL.value_or(QString())}};
}

EMImageModel EMImageModel::copyWith(const Changes& c) const {
    // imageThumbURL is itself optional, so nullopt in the changes means "keep". A copy can blank
    // the address with "" but cannot make it absent.
    return {c.uuid.value_or(uuid),
            c.id.value_or(id),
            c.fileName.value_or(fileName),
            c.fileType.value_or(fileType),
            c.fileData.value_or(fileData),
            c.description.value_or(description),
            c.dateCreated.value_or(dateCreated),
            c.uploadedBy.value_or(uploadedBy),
            c.sequence.value_or(sequence),
            c.imageThumbURL ? c.imageThumbURL : imageThumbURL};
}

} // namespace qv
