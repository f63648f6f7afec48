/*
 * Builds, reads and writes the blocks of a maintenance procedure, singly or as the JSON text that
 * carries a whole list. The text form is all or nothing: a list is returned only if every block
 * could be read.
 */
#include "features/equipment_maintenance/model/em_pm_section_model.h"

#include "core/json/json_loose.h"
#include "core/models/model_json.h"

namespace qv {

EmPMSectionModel EmPMSectionModel::ofType(const QString& type, qint64 sequence) {
    // Stays empty for the kinds not listed below, which need no structure inside their content.
    QString content;
    if (type == u"checklist") {
        content = QStringLiteral("[]");
    } else if (type == u"callout") {
        content = QStringLiteral(R"({"level":"info","text":""})");
    } else if (type == u"measurement") {
        content = QStringLiteral(R"({"label":"","expected":"","unit":"","note":""})");
    } else if (type == u"number_input") {
        content = QStringLiteral(R"({"label":"","unit":"","min":"","max":""})");
    }
    return {type, sequence, content, std::nullopt, std::nullopt};
}

EmPMSectionModel EmPMSectionModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmPMSectionModel");
    return {toText(obj, "type", QStringLiteral("text")), toInt(obj, "sequence", 0), toTextOrEmpty(obj, "content"),
            toOptText(obj, "image_data"), toOptText(obj, "image_description")};
}

QList<EmPMSectionModel> EmPMSectionModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<EmPMSectionModel>(list, "sections");
}

ordered_json EmPMSectionModel::toJson() const {
    return {{"type", type},
            {"sequence", sequence},
            {"content", content},
            {"image_data", json::orNull(imageData)},
            {"image_description", json::orNull(imageDescription)}};
}

QString EmPMSectionModel::toJsonText(const QList<EmPMSectionModel>& sections) {
    return json::writeCompactText(model_json::writeList(sections));
}

std::optional<QList<EmPMSectionModel>> EmPMSectionModel::fromJsonText(const ordered_json& value) {
    // Must come first, since get_ref below needs a value that really holds a string.
    if (!value.is_string()) {
        return std::nullopt;
    }
    try {
        // Block by block, as the text is read: a work order holds several such texts.
        QList<EmPMSectionModel> sections;
        const std::optional<bool> isList = json::forEachElementTrimmed(
            value.get_ref<const std::string&>(), [&sections](const ordered_json& block, std::size_t count) {
                // The list is empty only until the first block is appended, so the space for all
                // of them is reserved once.
                if (sections.isEmpty()) {
                    sections.reserve(qsizetype(count));
                }
                sections.append(fromJson(block));
            });
        // No answer and "not a list" are treated alike.
        if (!isList.value_or(false)) {
            return std::nullopt;
        }
        return sections;
    } catch (const JsonReadError&) {
        // The blocks read so far are dropped with the local list: if the second of three fails,
        // the first is not returned either.
        return std::nullopt;
    }
}

EmPMSectionModel EmPMSectionModel::copyWith(const Changes& c) const {
    // An image or its description can be replaced but not removed, because nullopt in the changes
    // means "keep".
    return {type, c.sequence.value_or(sequence), c.content.value_or(content),
            c.imageData ? c.imageData : imageData, c.imageDescription ? c.imageDescription : imageDescription};
}

} // namespace qv
