// CCommon: the back end.
#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"

namespace qv {

QString CCommon::getRUKAPI(const QString& path) {
    const GeneralSettingsModel settings = getGeneralSettings();
    return QStringLiteral("https://") + settings.endpointIpAddress + settings.endpointPath + path;
}

QCoro::Task<ApiResult> CCommon::sendGenericAPIRequest(QString procedure, QString jsonText) {
    // The gateway is kept for the whole call, even if another one is installed meanwhile.
    const std::shared_ptr<ApiGateway> gateway = ApiGateway::instance();
    ApiResult result = co_await gateway->sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
    co_return result;
}

} // namespace qv
