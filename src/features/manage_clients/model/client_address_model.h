#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One postal address of a client.
struct ClientAddressModel {
    qint64 id = 0;                 // 0 for a new address
    qint64 clientId = 0;           // 0 until the client is saved
    qint64 addressLabelTypeId = 1; // an AddressLabelType id
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString country;
    QString zipCode;
    bool isDefault = false;

    static ClientAddressModel empty(qint64 addressLabelTypeId = 1, bool isDefault = false);
    static ClientAddressModel fromJson(const ordered_json& obj);
    static QList<ClientAddressModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    // The non-empty texts joined by ", " (nothing trimmed).
    QString fullAddress() const;
    QString addressLabel() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<qint64> clientId;
        std::optional<qint64> addressLabelTypeId;
        std::optional<QString> address1;
        std::optional<QString> address2;
        std::optional<QString> city;
        std::optional<QString> state;
        std::optional<QString> country;
        std::optional<QString> zipCode;
        std::optional<bool> isDefault;
    };
    ClientAddressModel copyWith(const Changes& changes) const;

    friend bool operator==(const ClientAddressModel&, const ClientAddressModel&) = default;
};

} // namespace qv
