/*
 * Writes the inner request as an object, with the shared base fields added first and the parameter
 * text and its encryption flag after them.
 */
#include "core/models/generic_api_json_request.h"

namespace qv {

ordered_json GenericApiJsonRequest::toJson() const {
    ordered_json body = ordered_json::object();
    appendBaseFields(body);
    body["JSONString"] = JSONString;
    body["IsJSONStringEncrypted"] = IsJSONStringEncrypted;
    return body;
}

} // namespace qv
