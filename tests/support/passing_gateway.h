#pragma once

#include "core/network/api_gateway.h"

#include <memory>
#include <utility>

namespace qv::test {

// Stands before the application's gateway while installed: every call a subclass does not take for
// itself goes on to the gateway that was there before.
class PassingGateway : public ApiGateway {
public:
    PassingGateway()
        : inner_(ApiGateway::instance()) {}

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        const std::shared_ptr<ApiGateway> inner = inner_;
        ApiResult result = co_await inner->sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
        co_return result;
    }
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override {
        const std::shared_ptr<ApiGateway> inner = inner_;
        ApiResult result = co_await inner->postJson(std::move(body), std::move(url), iduration);
        co_return result;
    }

    // Makes `gateway` the application's gateway until the returned handle goes, then puts back the
    // one before it.
    template <typename Gateway> static std::shared_ptr<Gateway> install(std::shared_ptr<Gateway> gateway) {
        ApiGateway::setInstance(gateway);
        return std::shared_ptr<Gateway>(
            gateway.get(), [keep = gateway](Gateway*) { ApiGateway::setInstance(keep->inner_); });
    }

protected:
    std::shared_ptr<ApiGateway> inner_;
};

} // namespace qv::test
