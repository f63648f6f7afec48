#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A delivery address of an order, with its phone and e-mail.
struct RukOrderCustomerAddresscontactInformation {
    qint64 addressTypeID = 0; // an address label type of the client records; 0 for none
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString country;
    QString zipCode;
    QString mobileNumber;
    QString emailAddress;

    // "addressTypeID" takes any number (truncated); null texts read as "".
    static RukOrderCustomerAddresscontactInformation fromJson(const ordered_json& obj);
    static QList<RukOrderCustomerAddresscontactInformation> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> addressTypeID;
        std::optional<QString> address1;
        std::optional<QString> address2;
        std::optional<QString> city;
        std::optional<QString> state;
        std::optional<QString> country;
        std::optional<QString> zipCode;
        std::optional<QString> mobileNumber;
        std::optional<QString> emailAddress;
    };
    RukOrderCustomerAddresscontactInformation copyWith(const Changes& changes) const;

    friend bool operator==(const RukOrderCustomerAddresscontactInformation&,
                           const RukOrderCustomerAddresscontactInformation&) = default;
};

} // namespace qv
