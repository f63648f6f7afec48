#pragma once

#include "core/models/api_result.h"
#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/manage_clients/model/client_model.h"
#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The create rights (menu category "ORM") that decide for whom the user may order.
struct OrderRights {
    bool customer = false;
    bool storeNV = false;
    bool storeKLO = false;

    bool anyStore() const { return storeNV || storeKLO; }
    bool any() const { return customer || anyStore(); }
    // For a customer order the customer right; for a store order the right of its store, or any store
    // right while none is chosen.
    bool mayOrder(qint64 customerTypeId, qint64 storeId) const;
    // As the rights cache holds them now.
    static OrderRights current();
};

// The order the signed-in user is composing (the cart), rebuilt from the user's cache entry whenever the
// provider is built. Every screen of the new-order flow changes it only through these operations.
//
// Changes apply to the current order and are published (and, unless said otherwise, cached) at once.
// Operations that refresh then ask the back end for the allowed ship dates of the changed order; the
// reply sets only the allowed dates and fixes the ship date of the order current when it arrives, so a
// change made while a reply is on its way is never lost. A reply that a later refresh superseded is
// dropped, and so is a store lookup that a later store choice superseded. Operations called while no
// session exists (still building, or the build failed) do nothing and give none.
//
// Once an order was saved whole, the session is finished: it takes no further change, late replies of
// requests started before the save are dropped and nothing reaches the cache again, so the saved order
// cannot come back into the cart. Its last order stays readable until the provider is built anew.
class RukOrderSession : public AsyncNotifier<RukOrderModel> {
public:
    // Create rights (menu category "ORM") that decide for whom the user may order.
    static inline const QString kRightCustomer = QStringLiteral("ORM_ORDER_ACCESS_CUSTOMER");
    static inline const QString kRightStoreNV = QStringLiteral("ORM_ORDER_ACCESS_STORE_NV");
    static inline const QString kRightStoreKLO = QStringLiteral("ORM_ORDER_ACCESS_STORE_KLO");

    // The order; none while the session builds. Rethrows the build's failure when it failed.
    std::optional<RukOrderModel> session() const;

    // Publishes and caches the order, reloads its allowed ship dates and fixes its ship date: one that
    // falls on no allowed day (or none) becomes the first allowed date. Gives the order then published.
    QCoro::Task<std::optional<RukOrderModel>> updateSession(RukOrderModel order);
    // These three refresh and give the changed order at once.
    std::optional<RukOrderModel> updateShipMethodId(qint64 shipMethodId);
    std::optional<RukOrderModel> updateShipDate(const QString& dateText); // text that does not read: unchanged
    // Gives the order as it stood before the change.
    std::optional<RukOrderModel> updateOrderType(qint64 orderTypeId);
    // Starts the order afresh for the customer type (1 store, 2 customer); awaits the ship dates.
    QCoro::Task<std::optional<RukOrderModel>> updateCustomerType(qint64 customerTypeId);

    // Cached and published; no refresh. A customer typed in is no longer the client picked before.
    void updateCustomerInfo(const RukOrderCustomerInformation& customer);
    void updateAddressInfo(const RukOrderCustomerAddresscontactInformation& address);
    void updateContactInfo(const RukOrderContactPersonInformation& contact);
    void updateSaveClientOnOrderCreate(bool save);
    // Published only: they reach the cache with the next caching step.
    std::optional<RukOrderModel> updateSearchKeyword(const QString& searchKey);
    std::optional<RukOrderModel> updateSearchSelectedInventories(const QStringList& inventories);
    void updateProductViewSession(const RUKProductViewSession& selection);

    // Selects the product for the product view with an empty selection; refreshes.
    void updateViewSelectedProduct(qint64 productId, qint64 customerTypeId);
    // Adds the quantity to every line of the same product and scan option (no limit), or appends the line
    // under a new orderUUID; into an empty cart a line keeps an orderUUID it has. Refreshes.
    void addProducttoCart(RUKStoreProductModel line);
    // Sets the quantity, clamped to 0.001 .. 999999.0, on the lines with that orderUUID. Refreshes.
    void updateProductQuantity(const QString& orderUUID, double quantity);
    // Removes the one line given: the very element of the session's cart the caller holds, else the first
    // line equal to it. Refreshes.
    void removeProductfromCart(const RUKStoreProductModel& line);

    // The store of a store order: its customer, addresses and contacts come from the back end, the ship
    // method is cleared and the session is updated. Store 0 clears the store, the addresses, the allowed
    // dates and the ship method. A failed lookup of a store changes nothing and gives none.
    QCoro::Task<std::optional<RukOrderModel>> updateSelectedRUKStoreID(qint64 storeId);
    QCoro::Task<std::optional<RukOrderModel>> updateSelectedStellmarkID(qint64 storeId);

    // Makes the client the order's customer with its default (or chosen) address and default contact;
    // cached and published, no refresh.
    void applyClientToSession(const ClientModel& client, std::optional<qint64> selectedAddressId = std::nullopt);

    // Saves the order. On success the cart becomes `keep`, or, when nothing is kept, the cache entry
    // goes and the session is finished. Gives the save's reply; a failure changes nothing.
    QCoro::Task<ApiResult> saveOrderPartial(RukOrderModel order, QList<RUKStoreProductModel> keep);
    // Deletes the user's cache entry; the published order stays.
    void clearSession();

protected:
    QCoro::Task<RukOrderModel> build() override;

private:
    // The order that operations may change: none while building, after a failed build and once finished.
    std::optional<RukOrderModel> existing() const;
    void publish(const RukOrderModel& order);
    void cacheAndPublish(const RukOrderModel& order);
    // The current order with the changes, published (and cached when asked); none without a session.
    std::optional<RukOrderModel> changeCurrent(const RukOrderModel::Changes& changes, bool cache);
    // Caches and publishes now; the ship dates follow without being awaited.
    RukOrderModel refreshWith(const RukOrderModel& order);
    QCoro::Task<std::optional<RukOrderModel>> reloadShipDates(RukOrderModel order);

    quint64 shipDatesGeneration_ = 0;
    quint64 storeGeneration_ = 0;
    bool finished_ = false;
};

inline const Provider<RukOrderSession> rukOrderSessionProvider{
    "rukOrderSessionProvider", [](ProviderContainer&) { return std::make_shared<RukOrderSession>(); },
    Lifetime::AutoDispose};

} // namespace qv
