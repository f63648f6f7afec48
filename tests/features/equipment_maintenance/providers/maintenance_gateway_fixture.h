#pragma once

#include "core/network/api_gateway.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/equipment_maintenance/providers/em_service_ready.h"
#include "support/recording_gateway.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

inline QCoro::Task<> maintenanceReadyNow() {
    co_return;
}

// The service address as already known, so a drop-down asks at once.
inline EmServiceReady maintenanceServiceReady() {
    return [] { return maintenanceReadyNow(); };
}

// A recording back end in memory for the maintenance holders.
class MaintenanceGatewayTest : public ::testing::Test {
protected:
    void SetUp() override { ApiGateway::setInstance(gateway); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ApiGateway::setInstance(nullptr);
    }

    // The calls after the holder's own first load has settled.
    template <typename Pred> void settle(Pred done) {
        ASSERT_TRUE(waitUntil(done));
        gateway->calls.clear();
    }

    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
};

} // namespace qv::test
