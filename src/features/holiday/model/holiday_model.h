#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A day the firm does not work. The date is three plain numbers, without time of day or zone:
// readers compare year, month and day one by one, screens build a calendar date from them.
struct HolidayModel {
    qint64 id = 0;
    QString title;
    qint64 year = 0;
    qint64 month = 0; // 1 to 12
    qint64 day = 0;   // day of the month
    QString description;

    static HolidayModel empty() { return {}; }
    // Absent and null keys give the defaults; a value of another kind (a text or 4.0 in "id", a
    // number in "title") throws JsonReadError.
    static HolidayModel fromJson(const ordered_json& obj);
    // Every element must be an object; the array's order is kept.
    static QList<HolidayModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<QString> title;
        std::optional<qint64> year;
        std::optional<qint64> month;
        std::optional<qint64> day;
        std::optional<QString> description;
    };
    HolidayModel copyWith(const Changes& changes) const;

    friend bool operator==(const HolidayModel&, const HolidayModel&) = default;
};

} // namespace qv
