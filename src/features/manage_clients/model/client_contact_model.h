/*
 * Holds a contact person as a plain value that is compared field by field and changed by copying
 * through copyWith.
 */
#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One contact person of a client.
struct ClientContactModel {
    // fromJson and copyWith fill the fields by position, so a field added or moved here must be
    // added or moved there too.
    qint64 id = 0;       // 0 for a new contact
    qint64 clientId = 0; // 0 until the client is saved
    QString firstName;
    QString lastName;
    QString mobileNumber;
    QString emailAddress;
    bool isDefault = false;

    static ClientContactModel empty(bool isDefault = false);
    static ClientContactModel fromJson(const ordered_json& obj);
    static QList<ClientContactModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    // One optional per field: unset means keep, so false and empty text can still be given as new
    // values.
    struct Changes {
        std::optional<qint64> id;
        std::optional<qint64> clientId;
        std::optional<QString> firstName;
        std::optional<QString> lastName;
        std::optional<QString> mobileNumber;
        std::optional<QString> emailAddress;
        std::optional<bool> isDefault;
    };
    ClientContactModel copyWith(const Changes& changes) const;

    friend bool operator==(const ClientContactModel&, const ClientContactModel&) = default;
};

} // namespace qv
