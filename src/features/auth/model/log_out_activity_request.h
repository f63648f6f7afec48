#pragma once

#include "core/json/json.h"
#include "core/models/api_request_base.h"

#include <QString>

namespace qv {

// The body of the logout. The sign-in service fills every field.
struct LogOutActivityRequest : ApiRequestBase {
    QString SessionToken;
    QString Remarks;

    // SessionToken and Remarks come first, then the shared fields.
    ordered_json toJson() const;

    friend bool operator==(const LogOutActivityRequest&, const LogOutActivityRequest&) = default;
};

} // namespace qv
