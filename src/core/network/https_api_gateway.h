#pragma once

#include "core/network/api_gateway.h"

#include <chrono>

namespace qv {

// The gateway over HTTPS with Qt's network stack. Certificates are always checked; a server that
// fails the check is a transport failure like any other.
class HttpsApiGateway : public ApiGateway {
public:
    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override;
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override;

    // One POST of a JSON text. The time-out runs from the start of the request to the end of the
    // response; each call has a network client of its own, so no connection is kept between calls.
    QCoro::Task<ApiResult> sendPostRequest(QString body, QString url, std::chrono::milliseconds timeout);

    // The failure results the poster makes.
    static ApiResult failure(const QString& code, const QString& message, const QString& header = {});
};

} // namespace qv
