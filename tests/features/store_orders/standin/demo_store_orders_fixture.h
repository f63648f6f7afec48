#pragma once

#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/model/ruk_order_model.h"
#include "standin_backend/demo_backend.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// The stand-in with its demo data, reached over HTTPS as the client reaches the back end.
class DemoStoreOrdersTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        setClock(clock);
        demo = std::make_unique<standin::DemoBackend>(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
    }
    void TearDown() override {
        setClock(nullptr);
        StandinTest::TearDown();
        // Released after the base teardown, because the handler calls through this pointer.
        demo.reset();
    }

    static ordered_json rowsOf(const ApiResult& reply) {
        // A failed status is recorded without stopping, so parsing still follows; the message
        // tells why the call failed.
        EXPECT_EQ(reply.bresp.status, 1) << reply.bresp.message.toStdString();
        return json::parse(reply.apiResponse);
    }
    QList<RUKStoreProductModel> search(const ordered_json& parameters) {
        return RUKStoreProductModel::fromJsonList(
            rowsOf(runTask(service.rukProductsListSelect(json::writeCompactText(parameters)))));
    }

    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(DateTime::fromParts(2025, 7, 11, 9)); // a Friday
    std::unique_ptr<standin::DemoBackend> demo;
    RukStoresService service;
};

} // namespace qv::test
