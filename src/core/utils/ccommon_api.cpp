// CCommon: the back end.
#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"

namespace qv {

QString CCommon::getRUKAPI(const QString& path) {
    const GeneralSettingsModel settings = getGeneralSettings();
    return QStringLiteral("https://") + settings.endpointIpAddress + settings.endpointPath + path;
}

QCoro::Task<ApiResult> CCommon::sendGenericAPIRequest(const QString& procedure, const QString& jsonText) {
    return ApiGateway::instance()->sendGenericAPIRequest(procedure, jsonText);
}

} // namespace qv
