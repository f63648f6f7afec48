#pragma once

#include "core/models/api_result.h"
#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "core/time/date_time.h"
#include "features/orders/data/iorder_fulfillment_service.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/orders/providers/ruk_back_order_marks.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv {

// The one order open in an order view, shared by the store-order and the plant screens, with the plant's
// actions on it. Its value is always an order (the empty order at first); loads, the comment insert and
// the build-row save pass through loading with the held order readable. Replies are applied as they
// arrive, so the last load to answer decides what is shown.
class RukOrderView : public AsyncNotifier<RukOrderModel> {
public:
    static inline const QString kUnexpectedMessage =
        QStringLiteral("An error has occured while processing the request. Please try again later.");
    static inline const QString kCommentAddedMessage = QStringLiteral("Comment added successfully.");
    static constexpr qint64 kFailedLoadStatus = 999;
    static inline const QString kBackOrderPendingMessage =
        QStringLiteral("The back-order of this order is still being saved.");

    // Kept in rukBackOrderMarksProvider, so an order keeps its one back-order until it ships.
    using BackOrder = RukBackOrderMark;

    // Without services, ones of its own over the application's gateway.
    explicit RukOrderView(std::shared_ptr<IRukStoresService> stores = {},
                          std::shared_ptr<IOrderFulfillmentService> fulfillment = {});

    // The order held now.
    const RukOrderModel& order() const { return state().value(); }

    // {"ID": id}. Gives the loaded order with its activity log; its bresp tells the outcome: status 1
    // loaded, 2 passed on from the back end, 999 with the reply's code for any other status (both on the
    // empty order). A reply that cannot be read leaves the notifier in error with the earlier order and
    // gives the empty order with 999 "EX9999", so no caller opens the earlier order as the one asked for.
    // Never throws.
    QCoro::Task<RukOrderModel> loadOrder(QString jsonText);
    // The update's reply; the order is reloaded on status 1 only.
    QCoro::Task<ApiResult> startBuilding(qint64 orderId);
    QCoro::Task<ApiResult> markAsShipped(qint64 orderId);
    // Saves a back-order of what was not built of the chosen lines (by orderUUID), shipping on `shipDate`
    // or the order's ship date. None, and nothing sent, when no chosen line is short or the order's
    // back-order is saved already in this sign-in; a failure, and nothing sent, while its save still
    // runs. The held order does not change.
    QCoro::Task<std::optional<ApiResult>> createShortOrder(RukOrderModel order, QStringList orderUUIDs,
                                                           std::optional<DateTime> shipDate = std::nullopt);
    // The back-order saved for that order in this sign-in, while the order has not shipped.
    std::optional<BackOrder> savedBackOrderOf(qint64 orderId) const;
    // Adds a comment. Gives the held order carrying the insert's outcome ("Comment added successfully."
    // on status 1); the log itself changes with the next load.
    QCoro::Task<RukOrderModel> orderSessionLogInsert(QString jsonText);
    // Gives the cart lines of the held order with the same orderUUID (and, where they have one, the same
    // scan option) the line's build rows, sends the line and reloads. Gives the update's reply, so a
    // caller can tell the user the build list was not saved.
    QCoro::Task<ApiResult> updateProductOrderBuildItem(RUKStoreProductModel line);

protected:
    QCoro::Task<RukOrderModel> build() override;

private:
    QCoro::Task<ApiResult> updateAndReload(QString updateType, qint64 orderId);
    QCoro::Task<RukOrderModel> readOrder(QString jsonText);
    void hold(const RukOrderModel& order, bool loading);

    std::shared_ptr<IRukStoresService> stores_;
    std::shared_ptr<IOrderFulfillmentService> fulfillment_;
};

// Lives as long as the app: an order opened from a list stays while its views and dialogs come and go.
inline const Provider<RukOrderView> rukOrderViewProvider{
    "rukOrderViewProvider", [](ProviderContainer&) { return std::make_shared<RukOrderView>(); },
    Lifetime::KeepAlive};

} // namespace qv
