#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"
#include "core/models/em_image_model.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A room inside a location, as the room procedures return and take it. Read strictly, like the location.
// A new room has no creation date, an empty image list and an empty thumbnail text.
struct EmRoomModel {
    qint64 id = 0;
    qint64 locationId = 0;
    QString locationName;
    QString name;
    QString description;
    std::optional<DateTime> createdDate;
    QString createdBy = QStringLiteral("system");
    qint64 countEquipment = 0;
    QList<EMImageModel> imageList;
    std::optional<QString> imageThumbURL = QString();
    BaseResult bresp;

    static EmRoomModel empty() { return {}; }
    static EmRoomModel fromJson(const ordered_json& obj);
    // "CreatedDate" as local time without zone, or null.
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<qint64> locationId;
        std::optional<QString> locationName;
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<DateTime> createdDate;
        std::optional<QString> createdBy;
        std::optional<qint64> countEquipment;
        std::optional<QList<EMImageModel>> imageList;
        std::optional<QString> imageThumbURL;
        std::optional<BaseResult> bresp;
    };
    EmRoomModel copyWith(const Changes& changes) const;

    friend bool operator==(const EmRoomModel&, const EmRoomModel&) = default;
};

} // namespace qv
