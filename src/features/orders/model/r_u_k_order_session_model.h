#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One row of an order's session log: created, a status change, or a comment.
struct RUKOrderSessionModel {
    qint64 id = 0;
    QString referenceNumber; // key "ReferenceNumber"
    qint64 orderID = 0;
    qint64 sessionTypeID = 0; // a RukOrderFullFillmentSessionType id
    qint64 orderStatus = 0;   // for a status change: the RukOrderStatusType id the order took
    QString remarks;
    QString createdByID;
    DateTime createdDate;
    QString dataJson; // further data, kept as the back end sends it
    QString createdByName;

    // Ids take any number (truncated); "createdDate" is required and must be a date.
    static RUKOrderSessionModel fromJson(const ordered_json& obj);
    static QList<RUKOrderSessionModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<QString> referenceNumber;
        std::optional<qint64> orderID;
        std::optional<qint64> sessionTypeID;
        std::optional<qint64> orderStatus;
        std::optional<QString> remarks;
        std::optional<QString> createdByID;
        std::optional<DateTime> createdDate;
        std::optional<QString> dataJson;
        std::optional<QString> createdByName;
    };
    RUKOrderSessionModel copyWith(const Changes& changes) const;

    friend bool operator==(const RUKOrderSessionModel&, const RUKOrderSessionModel&) = default;
};

} // namespace qv
