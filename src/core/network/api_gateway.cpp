/*
 * Holds the process's one gateway, built on first use from the stored context.
 */
#include "core/network/api_gateway.h"

#include "core/network/https_api_gateway.h"

namespace qv {

namespace {

struct GatewaySlots {
    std::shared_ptr<ApiGateway> gateway;
    GatewayContext context;
};

GatewaySlots& gatewayState() {
    static GatewaySlots s;
    return s;
}

} // namespace

std::shared_ptr<ApiGateway> ApiGateway::instance() {
    GatewaySlots& s = gatewayState();
    // Also true after setInstance(nullptr) or setContext, so the next call builds from the context
    // stored by then.
    if (!s.gateway) {
        s.gateway = std::make_shared<HttpsApiGateway>(s.context);
    }
    return s.gateway;
}

void ApiGateway::setInstance(std::shared_ptr<ApiGateway> gateway) { gatewayState().gateway = std::move(gateway); }

void ApiGateway::setContext(GatewayContext context) {
    GatewaySlots& s = gatewayState();
    s.context = std::move(context);
    // The old gateway keeps its own copy of the old context, even for callers still holding it.
    s.gateway.reset();
}

} // namespace qv
