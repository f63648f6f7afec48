/*
 * Tests the notifier that loads the details of the product selected in the order session, with a
 * clock moved by hand for its wait. The session must be built and a product selected before
 * product() starts the notifier. The tests then advance the clock, let the notifier settle, and
 * check the detail request and the selection written back to the session.
 */
#include "features/store_orders/model/order_samples.h"
#include "features/store_orders/providers/ruk_order_view_product.h"
#include "order_session_fixture.h"
#include "support/driven_clock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kDetail = RukStoresService::kItemDetailProcedure;

class OrderViewProductTest : public OrderSessionTest {
protected:
    static QString detailRows(QList<ProductScanOptionModel> options) {
        RUKOrderItemDetailModel detail = RUKOrderItemDetailModel::empty();
        detail.id = 40;
        detail.name = QStringLiteral("Beef brisket");
        detail.scanOptionList = std::move(options);
        return json::writeCompactText(ordered_json::array({detail.toJson()}));
    }
    RukOrderViewProduct& product() {
        if (!productWatch.isActive()) {
            // The override has to be in place before the first watch, which is what creates the
            // notifier. Later calls return the one already watched.
            container.overrideWith(rukOrderViewProductProvider, [](ProviderContainer& c) {
                return std::make_shared<RukOrderViewProduct>(c);
            });
            productWatch = Watch<RukOrderViewProduct>(container, rukOrderViewProductProvider);
        }
        return *productWatch;
    }
    bool settled(RukOrderViewProduct& notifier) {
        return waitUntil([&] { return !notifier.state().isLoading(); });
    }

    // Hides the base fixture's member of the same name, so `clock` in these tests means this one.
    DrivenClock clock; // the notifier's wait
    // Declared after the clock and so destroyed before it.
    Watch<RukOrderViewProduct> productWatch;
};

TEST_F(OrderViewProductTest, WithoutASessionTheBuildFails) {
    RukOrderViewProduct& notifier = product();
    ASSERT_TRUE(settled(notifier));
    EXPECT_TRUE(notifier.state().hasError());
    EXPECT_EQ(notifier.state().error(), "No active session found");
    EXPECT_EQ(clock.alive(), 0); // it never waited
    EXPECT_TRUE(gateway->callsTo(kDetail).isEmpty());
}

TEST_F(OrderViewProductTest, WaitsThenPresetsTheFirstScanOption) {
    const ProductScanOptionModel first = caseOption();
    const ProductScanOptionModel second = caseOption().copyWith({.ID = 6, .Name = QStringLiteral("Each")});
    built().updateViewSelectedProduct(40, 2);
    gateway->queue(kDetail, {RecordingOrderGateway::rows(detailRows({first, second}))});

    RukOrderViewProduct& notifier = product();
    // The wait must have begun before the clock moves, or the advance would not count towards it.
    ASSERT_TRUE(waitUntil([&] { return clock.running() == 1; }));
    clock.advance(std::chrono::milliseconds(199));
    // Gives a request sent too early the chance to show up; 199 of the 200 milliseconds have
    // passed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(gateway->callsTo(kDetail).isEmpty()); // asked only after the wait
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(gateway->callsTo(kDetail).size(), 1);
    ASSERT_TRUE(settled(notifier));

    ASSERT_EQ(gateway->callsTo(kDetail).size(), 1);
    EXPECT_EQ(gateway->callsTo(kDetail)[0].jsonText, R"({"ID":40,"CustomerTypeID":2})");
    ASSERT_TRUE(notifier.state().hasValue());
    EXPECT_EQ(notifier.state().value().scanOptionList->size(), 2);
    // The preset is the first option with quantity 1, stored in the session's order and not in the
    // notifier.
    EXPECT_EQ(value().orderViewSession, (RUKProductViewSession{true, first.ID, first, 1.0}));
}

TEST_F(OrderViewProductTest, ADetailWithoutOptionsLeavesTheSelection) {
    RukOrderSession& session = built();
    session.updateViewSelectedProduct(40, 2);
    // Option 6 and quantity 3 differ from what a preset would write, so an overwrite would be
    // noticed.
    const RUKProductViewSession chosen{true, 6, caseOption(), 3.0};
    session.updateProductViewSession(chosen);
    gateway->queue(kDetail, {RecordingOrderGateway::rows(detailRows({}))});

    RukOrderViewProduct& notifier = product();
    ASSERT_TRUE(waitUntil([&] { return clock.running() == 1; }));
    clock.advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(settled(notifier));
    EXPECT_TRUE(notifier.state().hasValue());
    EXPECT_EQ(value().orderViewSession, chosen);
}

} // namespace
} // namespace qv::test
