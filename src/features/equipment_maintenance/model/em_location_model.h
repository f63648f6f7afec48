#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"
#include "core/models/em_image_model.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A plant area with a short code, as the location procedures return and take it. Read strictly: a row
// that lacks a field or has it of another kind cannot be read. A new location carries a creation date
// but neither an image list nor a thumbnail.
struct EmLocationModel {
    qint64 id = 0;
    QString code;
    QString name;
    QString description;
    DateTime createdDate;
    QString createdBy = QStringLiteral("system");
    qint64 countRooms = 0;
    qint64 countEquipments = 0;
    std::optional<QList<EMImageModel>> imageList; // a read row always has one, maybe empty
    std::optional<QString> imageThumbURL;
    BaseResult bresp;

    // Created "now" by the current clock.
    static EmLocationModel empty();
    static EmLocationModel fromJson(const ordered_json& obj);
    // "CreatedDate" as local time without zone; an absent image list as [].
    ordered_json toJson() const;

    friend bool operator==(const EmLocationModel&, const EmLocationModel&) = default;
};

} // namespace qv
