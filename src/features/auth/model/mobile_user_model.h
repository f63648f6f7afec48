#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A user to whom an order or a work order can be assigned. Members carry the wire keys' names.
struct MobileUserModel {
    qint64 ID = 0;
    qint64 EmployeeID = 0; // sent as a decimal text, "0045" is 45
    QString FirstName;
    QString LastName;
    DateTime CreatedDate;
    QString CreatedBy;
    bool IsEnabled = false;
    QString ProfileCode;

    static MobileUserModel empty() { return {}; }
    // Every key is required; a row that fails in one key fails as a whole.
    static MobileUserModel fromJson(const ordered_json& obj);
    static QList<MobileUserModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> ID;
        std::optional<qint64> EmployeeID;
        std::optional<QString> FirstName;
        std::optional<QString> LastName;
        std::optional<DateTime> CreatedDate;
        std::optional<QString> CreatedBy;
        std::optional<bool> IsEnabled;
        std::optional<QString> ProfileCode;
    };
    MobileUserModel copyWith(const Changes& changes) const;

    friend bool operator==(const MobileUserModel&, const MobileUserModel&) = default;
};

} // namespace qv
