#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// The signed-in user. Members carry the wire keys' names.
struct UserInfoModel {
    qint64 ID = 0;
    QString EmployeeID = QStringLiteral("0");
    QString FirstName;
    QString LastName;
    QString Pin; // as the back end returns it; only carried along
    QString ProfileCode;
    QString SessionToken;

    // The placeholder user when nobody is signed in.
    static UserInfoModel empty() { return {}; }
    // Every key is required: ID an integer, the others texts.
    static UserInfoModel fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> ID;
        std::optional<QString> EmployeeID;
        std::optional<QString> FirstName;
        std::optional<QString> LastName;
        std::optional<QString> Pin;
        std::optional<QString> ProfileCode;
        std::optional<QString> SessionToken;
    };
    UserInfoModel copyWith(const Changes& changes) const;

    friend bool operator==(const UserInfoModel&, const UserInfoModel&) = default;
};

} // namespace qv
