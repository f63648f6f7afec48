#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One block of a maintenance procedure ("header", "text", "divider", "checklist", "callout",
// "measurement", "number_input", "image"; other kinds are kept as read). Structured kinds hold compact
// JSON in `content`; an image block holds a data URL in `imageData`. Schedules and work orders share it.
struct EmPMSectionModel {
    QString type = QStringLiteral("text");
    qint64 sequence = 0; // the block's 1-based place in its list, kept in step by the editors
    QString content;
    std::optional<QString> imageData;
    std::optional<QString> imageDescription;

    // A new block of that kind with its initial content.
    static EmPMSectionModel ofType(const QString& type, qint64 sequence);
    // Absent and null take the defaults; a present value of another kind (a "sequence" of 2.0) fails.
    static EmPMSectionModel fromJson(const ordered_json& obj);
    static QList<EmPMSectionModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    // A list as its records travel it: the compact JSON text of the array of blocks.
    static QString toJsonText(const QList<EmPMSectionModel>& sections);
    // The blocks a non-blank text holds as a JSON array; nullopt for anything else and for any block
    // that cannot be read.
    static std::optional<QList<EmPMSectionModel>> fromJsonText(const ordered_json& value);

    // The kind never changes.
    struct Changes {
        std::optional<qint64> sequence;
        std::optional<QString> content;
        std::optional<QString> imageData;
        std::optional<QString> imageDescription;
    };
    EmPMSectionModel copyWith(const Changes& changes) const;

    friend bool operator==(const EmPMSectionModel&, const EmPMSectionModel&) = default;
};

} // namespace qv
