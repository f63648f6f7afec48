/*
 * Plain value type for an order's contact person, read from JSON, written back and changed through
 * copies.
 */
#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The contact person of an order.
struct RukOrderContactPersonInformation {
    // fromJson and copyWith fill these by position, so the order of declaration matters.
    QString firstName;
    QString lastName;
    QString mobileNumber;
    QString emailAddress;

    // Null texts read as "".
    static RukOrderContactPersonInformation fromJson(const ordered_json& obj);
    static QList<RukOrderContactPersonInformation> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    // An absent entry means "keep the old value", which is different from a given "".
    struct Changes {
        std::optional<QString> firstName;
        std::optional<QString> lastName;
        std::optional<QString> mobileNumber;
        std::optional<QString> emailAddress;
    };
    RukOrderContactPersonInformation copyWith(const Changes& changes) const;

    friend bool operator==(const RukOrderContactPersonInformation&,
                           const RukOrderContactPersonInformation&) = default;
};

} // namespace qv
