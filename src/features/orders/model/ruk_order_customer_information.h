#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// The customer of an order: a company or a person.
struct RukOrderCustomerInformation {
    qint64 isCompany = 0; // 1 company, 0 person
    QString companyName;
    QString firstName;
    QString lastName;

    static RukOrderCustomerInformation empty() { return {}; }
    // "isCompany" takes any number (truncated); null texts read as "".
    static RukOrderCustomerInformation fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> isCompany;
        std::optional<QString> companyName;
        std::optional<QString> firstName;
        std::optional<QString> lastName;
    };
    RukOrderCustomerInformation copyWith(const Changes& changes) const;

    friend bool operator==(const RukOrderCustomerInformation&, const RukOrderCustomerInformation&) = default;
};

} // namespace qv
