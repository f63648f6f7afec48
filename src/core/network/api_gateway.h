#pragma once

#include "core/json/json.h"
#include "core/models/api_result.h"
#include "core/network/gateway_context.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <concepts>
#include <memory>

namespace qv {

// The one way to the back end. Services hold it through this interface, so their tests can record
// what they send and answer from a script. Every outcome, failures included, is an ApiResult:
// nothing here throws for a transport or server failure.
class ApiGateway {
public:
    static constexpr int kDefaultTimeoutSeconds = 90;

    virtual ~ApiGateway() = default;

    // Runs a stored procedure with one JSON text of parameters, passed on unchanged.
    virtual QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) = 0;
    // Posts a JSON object to a URL.
    virtual QCoro::Task<ApiResult> postJson(ordered_json body, QString url,
                                            int iduration = kDefaultTimeoutSeconds) = 0;

    // The gateway of the application (HTTPS unless a test replaced it).
    static std::shared_ptr<ApiGateway> instance();
    // nullptr restores the HTTPS gateway.
    static void setInstance(std::shared_ptr<ApiGateway> gateway);
    // The application facts of the HTTPS gateway; start-up sets them once. Replaces the current
    // gateway with an HTTPS one over the new context.
    static void setContext(GatewayContext context);
};

// Posts a record through its JSON writer.
template <typename Record>
    requires requires(const Record& r) {
        { r.toJson() } -> std::convertible_to<ordered_json>;
    }
QCoro::Task<ApiResult> postJson(ApiGateway& gateway, const Record& record, QString url,
                                int iduration = ApiGateway::kDefaultTimeoutSeconds) {
    return gateway.postJson(record.toJson(), std::move(url), iduration);
}

} // namespace qv
