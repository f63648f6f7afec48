#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"
#include "core/models/em_image_model.h"
#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_electrical_specs_model.h"
#include "features/equipment_maintenance/model/em_mechanical_specs_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One piece of equipment as the back end lists it and takes it for an insert or update. The three
// nested lists arrive as arrays or as the JSON text of one and are always written as arrays.
// imageThumbURL and bresp may be absent: they are then written as "" and as the status-2 result.
struct EmEquipmentModel {
    qint64 id = 0; // 0 until saved
    qint64 locationId = 0;
    QString locationName;
    qint64 roomId = 0;
    QString roomName;
    QString name;
    QString description;
    QString brand;
    QString manufacturer;
    QString serial;
    QString model;
    DateTime createdDate;
    QString createdBy;
    QList<EMImageModel> imageList;
    QList<EmElectricalSpecsModel> electricalSpecification;
    QList<EmMechanicalSpecsModel> mechanicalSpecification;
    std::optional<QString> imageThumbURL;
    std::optional<BaseResult> bresp;

    // A new record: ids 0, texts and lists empty, created now by the current clock.
    static EmEquipmentModel empty();
    static EmEquipmentModel fromJson(const ordered_json& obj);
    // Fails with the first row that does not read.
    static QList<EmEquipmentModel> fromJsonList(const ordered_json& list);
    // The 18 keys in wire order.
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<qint64> locationId;
        std::optional<QString> locationName;
        std::optional<qint64> roomId;
        std::optional<QString> roomName;
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QString> brand;
        std::optional<QString> manufacturer;
        std::optional<QString> serial;
        std::optional<QString> model;
        std::optional<DateTime> createdDate;
        std::optional<QString> createdBy;
        std::optional<QList<EMImageModel>> imageList;
        std::optional<QList<EmElectricalSpecsModel>> electricalSpecification;
        std::optional<QList<EmMechanicalSpecsModel>> mechanicalSpecification;
        std::optional<QString> imageThumbURL;
    };
    // The copy carries no result: a result belongs to the reply that produced the original.
    EmEquipmentModel copyWith(const Changes& changes) const;

    friend bool operator==(const EmEquipmentModel&, const EmEquipmentModel&) = default;
};

} // namespace qv
