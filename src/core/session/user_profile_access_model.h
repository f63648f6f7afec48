#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// The rights of one profile on one menu code, as the back end sends them. The back end sends each flag as
// a boolean or a number, so the flags keep the JSON value and are judged by _truthy.
struct UserProfileAccessModel {
    QString profileCode;
    QString menuCode;
    QString menuCategCode;
    ordered_json hasView = false;
    ordered_json hasCreate = false;
    ordered_json hasEdit = false;
    ordered_json hasDelete = false;
    ordered_json hasApprove = false;
    ordered_json hasCancel = false;
    ordered_json hasReturn = false;

    static UserProfileAccessModel empty() { return {}; }
    static UserProfileAccessModel fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    // A flag grants only when it is the boolean true or the number 1.
    static bool _truthy(const ordered_json& flag);

    bool canView() const { return _truthy(hasView); }
    bool canCreate() const { return _truthy(hasCreate); }
    bool canEdit() const { return _truthy(hasEdit); }
    bool canDelete() const { return _truthy(hasDelete); }
    bool canApprove() const { return _truthy(hasApprove); }

    // Editing and deleting are limited to one's own records (ownerId > 0 and equal to userId) unless the
    // profile may also approve.
    bool canEditOwnedById(qint64 ownerId, qint64 userId) const;
    bool canDeleteOwnedById(qint64 ownerId, qint64 userId) const;

    struct Changes {
        std::optional<QString> profileCode;
        std::optional<QString> menuCode;
        std::optional<QString> menuCategCode;
        std::optional<ordered_json> hasView;
        std::optional<ordered_json> hasCreate;
        std::optional<ordered_json> hasEdit;
        std::optional<ordered_json> hasDelete;
        std::optional<ordered_json> hasApprove;
        std::optional<ordered_json> hasCancel;
        std::optional<ordered_json> hasReturn;
    };
    UserProfileAccessModel copyWith(const Changes& changes) const;

    friend bool operator==(const UserProfileAccessModel&, const UserProfileAccessModel&) = default;
};

} // namespace qv
