/*
 * Writes the logout's own keys before the shared ones, as ordered_json keeps insertion order.
 */
#include "features/auth/model/log_out_activity_request.h"

namespace qv {

ordered_json LogOutActivityRequest::toJson() const {
    ordered_json body = {{"SessionToken", SessionToken}, {"Remarks", Remarks}};
    appendBaseFields(body);
    return body;
}

} // namespace qv
