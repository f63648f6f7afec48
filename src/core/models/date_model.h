#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A calendar date with a title, such as an allowed ship date.
struct DateModel {
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    std::optional<DateTime> fullDate;
    QString title;
    QString description;

    static DateModel empty() { return {}; }
    static DateModel fromJson(const ordered_json& obj);
    static QList<DateModel> fromJsonList(const ordered_json& list);
    // Throws JsonReadError ("FullDate") when the record has no full date: the wire form requires one.
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> year;
        std::optional<qint64> month;
        std::optional<qint64> day;
        std::optional<DateTime> fullDate;
        std::optional<QString> title;
        std::optional<QString> description;
    };
    DateModel copyWith(const Changes& changes) const;

    friend bool operator==(const DateModel&, const DateModel&) = default;
};

} // namespace qv
