// CCommon: the back end.
#include "core/network/api_gateway.h"
#include "core/network/back_end_url.h"
#include "core/utils/ccommon.h"

namespace qv {

// Reads the settings box on each call, so a changed endpoint takes effect with the next URL. The
// path is appended to endpointPath as it stands, with no slash added between them.
QString CCommon::getRUKAPI(const QString& path) {
    const GeneralSettingsModel settings = getGeneralSettings();
    return backEndUrlText(settings.endpointIpAddress, settings.endpointPath + path);
}

GatewayContext CCommon::gatewayContext() {
    // Both members are functions, so the gateway gets the user, address and settings of the moment
    // it calls them, not those of start-up. With nobody signed in, loginId is 0.
    return GatewayContext{
        .urlFor = [](const QString& path) { return getRUKAPI(path); },
        .session =
            [] {
                return SessionFacts{.loginId = currentUser ? currentUser->ID : 0,
                                    .ipAddress = ipAddress.value_or(QString()),
                                    .deviceInfo = deviceInfo.value_or(QString())};
            },
    };
}

QCoro::Task<ApiResult> CCommon::sendGenericAPIRequest(QString procedure, QString jsonText) {
    // The gateway is kept for the whole call, even if another one is installed meanwhile.
    const std::shared_ptr<ApiGateway> gateway = ApiGateway::instance();
    ApiResult result = co_await gateway->sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
    co_return result;
}

} // namespace qv
