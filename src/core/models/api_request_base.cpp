/*
 * Writes the shared request fields into a body; a key already there gets the new value.
 */
#include "core/models/api_request_base.h"

namespace qv {

void ApiRequestBase::appendBaseFields(ordered_json& body) const {
    body["LoginID"] = LoginID;
    body["IPAddress"] = IPAddress;
    body["Channel"] = Channel;
    body["DeviceInfo"] = DeviceInfo;
    body["BrowserInfo"] = BrowserInfo;
}

} // namespace qv
