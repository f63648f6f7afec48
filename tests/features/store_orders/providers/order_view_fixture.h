/*
 * Sets up a RukOrderView whose back end is a recording gateway, so that a test can queue replies,
 * call the view and read back what was sent. SetUp installs the clock, the gateway and the current
 * user as process-wide state, and TearDown takes them away again. The static helpers build order
 * 15 and turn orders and log entries into the JSON row text that the gateway's replies carry.
 * hold15 joins these parts and leaves the view with that order loaded.
 */
#pragma once

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "support/recording_order_gateway.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace qv::test {

// The order view of user 101 over a recording gateway, on 3 March 2026 at 09:00.
class OrderViewTest : public testing::Test {
protected:
    static inline const QString kById = RukStoresService::kOrderByIdProcedure;
    static inline const QString kSave = RukStoresService::kNewOrderSaveProcedure;
    static inline const QString kLog = OrderFulfillmentService::kSessionListProcedure;
    static inline const QString kComment = OrderFulfillmentService::kSessionLogInsertProcedure;
    static inline const QString kUpdate = OrderFulfillmentService::kOrderUpdateProcedure;

    void SetUp() override {
        setClock(clock);
        ApiGateway::setInstance(gateway);
        UserInfoModel user;
        user.ID = 101;
        CCommon::currentUser = user;
        // The standing reply for the log is an empty list; a reply queued by a test, as in hold15,
        // is used before it.
        gateway->answer(kLog, RecordingOrderGateway::rows("[]"));
        // The marks live in the process-wide container, so those of an earlier test would
        // otherwise still be there.
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
    }
    void TearDown() override {
        // Held replies go out first, while the clock, the gateway and the user are still
        // installed, because a resumed call may read them.
        gateway->releaseAll();
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
        CCommon::currentUser.reset();
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
    }

    static RUKOrderSessionModel logEntry(qint64 id, const QString& remarks) {
        RUKOrderSessionModel entry;
        entry.id = id;
        entry.orderID = 15;
        entry.sessionTypeID = 3;
        entry.remarks = remarks;
        entry.createdDate = DateTime::fromParts(2026, 3, 2, 8);
        return entry;
    }
    // Each number in built becomes one build row, and the rows of a line share one uuid: line("A",
    // 12.0, {5.0, 2.25}) has two rows "A-row". Option 0 means a line without a scan option.
    static RUKStoreProductModel line(const QString& uuid, double quantity, QList<double> built = {},
                                     qint64 option = 0) {
        QList<RUKBuildProductOrder> rows;
        for (double perUnit : built) {
            rows << RUKBuildProductOrder::empty().copyWith({.uuid = uuid + "-row", .perUnitQty = perUnit});
        }
        return RUKStoreProductModel::empty().copyWith({.id = 40,
                                                       .name = "Beef brisket " + uuid,
                                                       .hasScanOption = option != 0,
                                                       .selectedScanOptionID = option,
                                                       .enteredQuantity = quantity,
                                                       .productOrderBuild = rows,
                                                       .orderUUID = uuid});
    }
    // The rows of line A add up to 7.25 against 12 entered, those of line B to 3 against 3, so one
    // line is short and one matches. The order is assigned to the fixture's user 101 but was
    // created by 104.
    static RukOrderModel order15() {
        return RukOrderModel::empty().copyWith(
            {.id = 15,
             .customerTypeId = 1,
             .stellmarkStoreId = 2,
             .shipMethodId = 2,
             .shipDate = DateTime::fromParts(2026, 3, 5),
             .products = QList{line("A", 12.0, {5.0, 2.25}), line("B", 3.0, {3.0})},
             .orderSessionList = QList{logEntry(1, "created")},
             .createdBy = "Riley Quinn",
             .createdByID = "104",
             .createdChannel = "QvMobile",
             .orderStatus = 2,
             .referenceNumber = "SO-15",
             .assignedTo = "101",
             .priority = 2});
    }
    static QString rowsOf(const QList<RukOrderModel>& orders) {
        ordered_json rows = ordered_json::array();
        for (const RukOrderModel& order : orders) {
            rows.push_back(order.toJson());
        }
        return json::writeCompactText(rows);
    }
    static QString logRows(const QList<RUKOrderSessionModel>& entries) {
        ordered_json rows = ordered_json::array();
        for (const RUKOrderSessionModel& entry : entries) {
            rows.push_back(entry.toJson());
        }
        return json::writeCompactText(rows);
    }
    // Orders are compared as their JSON, so a failure shows the field that differs.
    static std::string text(const RukOrderModel& order) { return json::writeCompact(order.toJson()); }
    // The order as a load gives it: the reply's result in bresp.
    static RukOrderModel loaded(RukOrderModel order) {
        order.bresp = ApiResult::empty().bresp;
        return order;
    }

    // The view holding order 15 as loaded (its log as the row gave it).
    void hold15() {
        gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15()}))});
        // The log lookup fails on purpose: the order then keeps the "created" entry of its own
        // row, while the standing reply would be a successful, empty log.
        gateway->queue(kLog, {RecordingOrderGateway::failure("HTTP-500", "log down")});
        runTask(view.loadOrder(R"({"ID":15})"));
        // Forgets the calls of the load, so a test counts only its own.
        gateway->calls.clear();
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 3, 3, 9));
    std::shared_ptr<RecordingOrderGateway> gateway = std::make_shared<RecordingOrderGateway>();
    // Constructed before SetUp runs, so the gateway and the user are in place only for the calls
    // made on it later.
    RukOrderView view;
};

} // namespace qv::test
