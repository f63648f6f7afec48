#pragma once

#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/providers/ruk_order_cache.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "support/app_boxes_fixture.h"
#include "support/recording_order_gateway.h"
#include "support/run_task.h"

#include <memory>

namespace qv::test {

// The order session of user 102 over a recording gateway, on 14 July 2025 at 10:00. Allowed ship dates
// are 15, 16 and 17 July unless a test says otherwise.
class OrderSessionTest : public AppBoxesTest {
protected:
    static inline const QString kShipDates = RukStoresService::kAllowedShipDatesProcedure;
    static inline const QString kUserKey = QStringLiteral("user_order_102");

    void SetUp() override {
        AppBoxesTest::SetUp();
        setClock(clock);
        ApiGateway::setInstance(gateway);
        UserInfoModel user;
        user.ID = 102;
        user.ProfileCode = QStringLiteral("CLERK");
        CCommon::currentUser = user;
        gateway->answer(kShipDates, RecordingOrderGateway::rows(shipDays({15, 16, 17})));
    }
    void TearDown() override {
        gateway->releaseAll();
        watch.reset();
        CCommon::currentUser.reset();
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
        AppBoxesTest::TearDown();
    }

    static DateTime july(int day, int hour = 0, int minute = 0) { return DateTime::fromParts(2025, 7, day, hour, minute); }

    // Date rows of July 2025, as the back end sends them.
    static QString shipDays(const QList<int>& days) {
        ordered_json rows = ordered_json::array();
        for (int day : days) {
            rows.push_back({{"Year", 2025}, {"Month", 7}, {"Day", day},
                            {"FullDate", july(day).toIso8601().toStdString()}, {"Title", ""}, {"Description", ""}});
        }
        return json::writeCompactText(rows);
    }

    // Create (and view) rights on these "ORM" menu codes for the user's profile.
    static void grant(const QStringList& menuCodes) {
        for (const QString& code : menuCodes) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"CLERK", code, "ORM", true, true, false, false, false,
                                                         false, false}));
        }
    }
    static void grantAll() {
        grant({RukOrderSession::kRightCustomer, RukOrderSession::kRightStoreNV, RukOrderSession::kRightStoreKLO});
    }
    static void cache(const RukOrderModel& order) { box(kBoxStoreOrderCache).put(kUserKey, RukOrderCache::entryText(order)); }
    // The entry as stored: the JSON text of the order cached last.
    static QString entry() { return box(kBoxStoreOrderCache).getText(kUserKey); }
    static std::optional<RukOrderModel> cached() {
        if (!box(kBoxStoreOrderCache).containsKey(kUserKey)) {
            return std::nullopt;
        }
        return RukOrderModel::fromJson(json::parse(box(kBoxStoreOrderCache).getText(kUserKey)));
    }

    // The session once built (watched, so it stays).
    RukOrderSession& built() {
        if (!watch.isActive()) {
            watch = Watch<RukOrderSession>(container, rukOrderSessionProvider);
        }
        EXPECT_TRUE(waitUntil([this] { return watch->state().hasValue() && !watch->state().isLoading(); }));
        return *watch;
    }
    // The published order, once the session is built.
    RukOrderModel value() { return built().state().value(); }
    // Builds afresh, as after the page invalidated the provider.
    RukOrderSession& rebuilt() {
        container.invalidate(rukOrderSessionProvider);
        return built();
    }

    static RUKStoreProductModel line(qint64 productId, qint64 optionId, double quantity, const QString& uuid = {}) {
        return RUKStoreProductModel::empty().copyWith({.id = productId,
                                                       .name = QStringLiteral("Smoked ham"),
                                                       .selectedScanOptionID = optionId,
                                                       .enteredQuantity = quantity,
                                                       .orderUUID = uuid});
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(july(14, 10));
    std::shared_ptr<RecordingOrderGateway> gateway = std::make_shared<RecordingOrderGateway>();
    ProviderContainer container;
    Watch<RukOrderSession> watch;
};

} // namespace qv::test
