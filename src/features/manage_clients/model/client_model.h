#pragma once

#include "core/json/json.h"
#include "core/models/base_view_model.h"
#include "features/manage_clients/model/client_address_model.h"
#include "features/manage_clients/model/client_contact_model.h"
#include "features/manage_clients/model/client_type.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A customer: a company or a private person, with addresses and contact persons. One JSON form serves the
// list rows, the save body and the form state.
struct ClientModel : BaseViewModel {
    qint64 id = 0; // 0 until saved
    qint64 clientTypeId = ClientType::personal;
    QString companyName;
    QString firstName;
    QString lastName;
    bool isActive = true;
    QList<ClientAddressModel> addresses;
    QList<ClientContactModel> contacts;

    static ClientModel empty() { return {}; }
    // Lenient where the back end is: ids take any number (truncated), flags count only true or 1, and the
    // nested lists may come as arrays or as the JSON text of one. A text key holding another kind fails.
    static ClientModel fromJson(const ordered_json& obj);
    static QList<ClientModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    // The company name as stored, or the person's names joined and trimmed.
    QString displayName() const;
    ClientType clientType() const { return ClientType::fromId(clientTypeId); }

    struct Changes {
        std::optional<qint64> id;
        std::optional<qint64> clientTypeId;
        std::optional<QString> companyName;
        std::optional<QString> firstName;
        std::optional<QString> lastName;
        std::optional<bool> isActive;
        std::optional<QList<ClientAddressModel>> addresses;
        std::optional<QList<ClientContactModel>> contacts;
        std::optional<BaseResult> bresp;
    };
    ClientModel copyWith(const Changes& changes) const;

    friend bool operator==(const ClientModel&, const ClientModel&) = default;
};

} // namespace qv
