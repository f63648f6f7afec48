#pragma once

#include "core/json/json.h"
#include "core/models/api_request_base.h"

#include <QString>

namespace qv {

// The inner layer of a stored-procedure request: the procedure's parameters as one JSON text.
struct GenericApiJsonRequest : ApiRequestBase {
    QString JSONString;
    bool IsJSONStringEncrypted = false; // parameters always travel in plain text

    ordered_json toJson() const;

    friend bool operator==(const GenericApiJsonRequest&, const GenericApiJsonRequest&) = default;
};

} // namespace qv
