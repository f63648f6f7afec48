/*
 * Writes the basic settings as JSON and copies a record with some switching settings replaced.
 */
#include "core/settings/general_settings_model.h"

namespace qv {

ordered_json GeneralSettingsModel::toJson() const {
    ordered_json j;
    j["EndpointIPAddress"] = endpointIpAddress;
    j["EndpointPath"] = endpointPath;
    j["IsDarkModeEnabled"] = isDarkModeEnabled;
    j["timeoutInSeconds"] = timeoutInSeconds;
    return j;
}

GeneralSettingsModel GeneralSettingsModel::copyWith(const Changes& changes) const {
    GeneralSettingsModel copy = *this;
    // An absent change keeps the present value; a given one wins even when it is false or empty,
    // so a setting can be cleared.
    copy.autoUrlSwitching = changes.autoUrlSwitching.value_or(autoUrlSwitching);
    copy.localWifiSsid = changes.localWifiSsid.value_or(localWifiSsid);
    copy.localEndpoint = changes.localEndpoint.value_or(localEndpoint);
    copy.externalEndpoints = changes.externalEndpoints.value_or(externalEndpoints);
    return copy;
}

} // namespace qv
