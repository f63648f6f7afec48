/*
 * Holds the order being put together and applies changes to it. A change copies the current order,
 * caches the copy unless it concerns search filters or the view selection, publishes it and, where
 * shipping may be affected, asks for the allowed ship dates again. Building starts from the cached
 * order, fits it to the user's rights and loads store data and dates. Counters let late replies to
 * superseded requests be dropped. Once the whole order is saved, a finished flag stops further
 * changes.
 */
#include "features/store_orders/providers/ruk_order_session.h"

#include "core/async/spawn.h"
#include "core/models/api_return_string.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/data/ruk_store_facade.h"
#include "features/store_orders/providers/ruk_order_cache.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <exception>

namespace qv {

namespace {

// The bounds for an edited quantity: 0 becomes 0.001 and 1000000 becomes 999999, so taking a line
// out of the cart needs removeProductfromCart.
constexpr double kMinQuantity = 0.001;
constexpr double kMaxLineQuantity = 999999.0;

bool mayCreate(const QString& menuCode) {
    return CCommon::getUserProfileMenuAccessByMenuCode(menuCode, QStringLiteral("ORM")).canCreate();
}

// Type 2 gets the single entry "0"; any other value, 0 included, gets "1" to "4".
QStringList inventoriesFor(qint64 customerTypeId) {
    return customerTypeId == 2 ? QStringList{QStringLiteral("0")}
                               : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4")};
}

// The order started afresh for a customer type.
RukOrderModel forCustomerType(const RukOrderModel& order, qint64 customerTypeId) {
    // Fields not named here, such as the ship date and the search keyword, carry over. The cart
    // does not, so choosing a customer type empties it.
    return order.copyWith({.orderTypeId = 0,
                           .customerTypeId = customerTypeId,
                           .stellmarkStoreId = 0,
                           .shipMethodId = 0,
                           .customerInfo = RukOrderCustomerInformation::empty(),
                           .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{},
                           .contactPersonsList = QList<RukOrderContactPersonInformation>{},
                           .cartAllowedShipDates = QList<DateModel>{},
                           .products = QList<RUKStoreProductModel>{},
                           .selectedInventories = inventoriesFor(customerTypeId),
                           .selectedClientId = 0});
}

// A user who may order for one store only orders for that store with its own truck.
RukOrderModel forOnlyStore(const RukOrderModel& order, qint64 storeId) {
    if (order.customerTypeId != 1) {
        return forCustomerType(order, 1);
    }
    if (order.stellmarkStoreId != storeId) {
        return order.copyWith({.stellmarkStoreId = storeId, .shipMethodId = storeId});
    }
    return order;
}

// The cached order as the user's rights allow it.
RukOrderModel allowedByRights(RukOrderModel order, const OrderRights& rights) {
    // The cached order is dropped whole when the rights do not cover its customer type or store,
    // for example type 1 with store 2 for a user without storeKLO.
    const bool discard = (!rights.customer && order.customerTypeId == 2) ||
                         (!rights.storeNV && !rights.storeKLO && order.customerTypeId == 1) ||
                         (!rights.storeNV && order.stellmarkStoreId == 1) ||
                         (!rights.storeKLO && order.stellmarkStoreId == 2);
    if (discard) {
        order = RukOrderModel::empty();
    }
    // Runs after the discard, so the presets also reach an emptied order. A user with both the
    // customer right and a store right matches none of these branches and keeps the order's own
    // type.
    if (rights.storeNV && !rights.storeKLO && !rights.customer) {
        order = forOnlyStore(order, 1);
    } else if (rights.storeKLO && !rights.storeNV && !rights.customer) {
        order = forOnlyStore(order, 2);
    } else if (rights.storeNV && rights.storeKLO && !rights.customer && order.customerTypeId != 1) {
        // Otherwise such a user could never submit: the page offers no customer type to choose.
        order = forCustomerType(order, 1);
    } else if (rights.customer && !rights.storeNV && !rights.storeKLO && order.customerTypeId == 0) {
        // Otherwise such a user could never submit: the page offers no customer type to choose.
        order = forCustomerType(order, 2);
    }
    // A type 1 order with a store but no ship method takes the method numbered like the store:
    // store 2 gives method 2.
    if (order.customerTypeId == 1 && order.stellmarkStoreId > 0 && order.shipMethodId == 0) {
        order = order.copyWith({.shipMethodId = order.stellmarkStoreId});
    }
    return order;
}

QString today() { return DateTime::now().date().toString(QStringLiteral("yyyy-MM-dd")); }

// The shorter query of the two that build sends; it leaves out the ship method and the order type.
QString firstShipDatesParameters(const RukOrderModel& order) {
    return json::writeCompactText({{"OrderInputDate", today().toStdString()},
                                   {"customertypeId", order.customerTypeId},
                                   {"stellmarkstoreId", order.stellmarkStoreId}});
}

QString shipDatesParameters(const RukOrderModel& order) {
    return json::writeCompactText({{"OrderInputDate", today().toStdString()},
                                   {"customertypeId", order.customerTypeId},
                                   {"stellmarkstoreId", order.stellmarkStoreId},
                                   {"shipMethodId", order.shipMethodId},
                                   {"orderTypeId", order.orderTypeId}});
}

// A date row without "FullDate" takes its day at local midnight, so the order can always be cached;
// a row without a valid day is left out.
QList<DateModel> readAllowedDates(const QByteArray& body) {
    QList<DateModel> dates;
    for (DateModel date : DateModel::fromJsonList(json::parse(body))) {
        // Callers dereference fullDate without a check, so a row must not enter the list without
        // one. Year 2024, month 2, day 30 makes no valid day, and such a row is skipped.
        if (!date.fullDate) {
            const QDate day(int(date.year), int(date.month), int(date.day));
            if (!day.isValid()) {
                continue;
            }
            date.fullDate = DateTime::fromDate(day);
        }
        dates.append(std::move(date));
    }
    return dates;
}

// The allowed ship dates; none for a failed query or a reply that does not read.
QCoro::Task<QList<DateModel>> loadAllowedDates(QString parameters) {
    // The service lives in the coroutine's own frame, so it lasts until the reply is there,
    // whatever happens to the session.
    RukStoresService service;
    const ApiResult reply = co_await service.loadAllowedOrderShipDates(std::move(parameters));
    if (reply.bresp.status != 1) {
        co_return QList<DateModel>{};
    }
    try {
        co_return readAllowedDates(reply.apiResponse);
    } catch (const JsonReadError&) {
        co_return QList<DateModel>{};
    }
}

// The allowed dates set, and a ship date on none of them moved to the first; without dates it stays.
RukOrderModel withAllowedDates(const RukOrderModel& order, const QList<DateModel>& dates) {
    // The list is replaced even by an empty one, which is also what a failed query gives.
    RukOrderModel next = order.copyWith({.cartAllowedShipDates = dates});
    if (dates.isEmpty()) {
        return next;
    }
    // Compared by calendar day, so the time of day does not matter. With 3 and 5 May allowed, a
    // ship date of 5 May stays while 4 May, or no date at all, becomes 3 May. The first date is
    // the first in the reply's order, which is not sorted here.
    const bool allowed = next.shipDate && std::any_of(dates.begin(), dates.end(), [&](const DateModel& date) {
                             return date.fullDate->date() == next.shipDate->date();
                         });
    if (!allowed) {
        next.shipDate = dates.first().fullDate;
    }
    return next;
}

QString newOrderUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The first row's order of a store reply; throws JsonReadError when the reply does not hold one.
RukOrderModel storeOrderOf(const QByteArray& body) {
    const ordered_json rows = json::parse(body);
    if (!rows.is_array() || rows.empty()) {
        throw JsonReadError("", "store: no rows");
    }
    // The reply is JSON within JSON: the first row carries a text that is parsed once more to give
    // the order.
    return RukOrderModel::fromJson(json::parse(ApiReturnString::fromJson(rows.front()).jsonReturnString));
}

// The result points into the given list, so the list must outlive it and stay unchanged while it
// is used.
template <typename Item, typename Pred> const Item* firstWhere(const QList<Item>& items, Pred pred) {
    const auto it = std::find_if(items.begin(), items.end(), pred);
    return it == items.end() ? nullptr : &*it;
}

// The item marked as default wins, then the first one; an empty list gives nullptr, which callers
// must check.
template <typename Item> const Item* defaultOrFirst(const QList<Item>& items) {
    const Item* marked = firstWhere(items, [](const Item& item) { return item.isDefault; });
    return marked ? marked : (items.isEmpty() ? nullptr : &items.first());
}

// The default mark counts when no address id is given. An id that is not among the client's
// addresses gives the first address instead, and a client without addresses gives nullptr.
const ClientAddressModel* chosenAddress(const ClientModel& client, std::optional<qint64> selectedAddressId) {
    if (!selectedAddressId) {
        return defaultOrFirst(client.addresses);
    }
    const ClientAddressModel* picked =
        firstWhere(client.addresses, [&](const ClientAddressModel& a) { return a.id == *selectedAddressId; });
    return picked ? picked : (client.addresses.isEmpty() ? nullptr : &client.addresses.first());
}

RukOrderModel withClient(const RukOrderModel& order, const ClientModel& client,
                         std::optional<qint64> selectedAddressId) {
    const ClientAddressModel* address = chosenAddress(client, selectedAddressId);
    const ClientContactModel* contact = defaultOrFirst(client.contacts);
    QList<RukOrderCustomerAddresscontactInformation> addresses = order.addressAndContactInfoList;
    if (address) {
        // The phone and email of the address are those of the chosen contact, or empty strings
        // when the client has no contact.
        addresses = {{address->addressLabelTypeId, address->address1, address->address2, address->city,
                      address->state, address->country, address->zipCode,
                      contact ? contact->mobileNumber : QString(), contact ? contact->emailAddress : QString()}};
    }
    QList<RukOrderContactPersonInformation> contacts = order.contactPersonsList;
    if (contact) {
        contacts = {{contact->firstName, contact->lastName, contact->mobileNumber, contact->emailAddress}};
    }
    // The client comes with an id of its own, which is kept as the selected client, and the wish
    // to save a client along with the order is switched off.
    return order.copyWith({.customerInfo = RukOrderCustomerInformation{client.clientTypeId == 1 ? 1 : 0,
                                                                       client.companyName, client.firstName,
                                                                       client.lastName},
                           .addressAndContactInfoList = std::move(addresses),
                           .contactPersonsList = std::move(contacts),
                           .selectedClientId = client.id,
                           .saveClientOnOrderCreate = false});
}

// The order with the customer, address and contact data of its store, as a picked store brings
// them; the order as it was when the store cannot be read.
QCoro::Task<RukOrderModel> withStoreDetails(RukOrderModel order) {
    RukStoreFacade facade;
    const ApiResult reply = co_await facade.getRUKStoreByID(order.stellmarkStoreId);
    if (reply.bresp.status != 1) {
        co_return order;
    }
    RukOrderModel store;
    try {
        store = storeOrderOf(reply.apiResponse);
    } catch (const JsonReadError&) {
        co_return order;
    }
    // Store and ship method stay as allowedByRights left them, whereas a pick through
    // updateSelectedRUKStoreID resets the ship method to 0.
    co_return order.copyWith({.customerInfo = store.customerInfo.value_or(RukOrderCustomerInformation::empty()),
                              .addressAndContactInfoList = store.addressAndContactInfoList,
                              .contactPersonsList = store.contactPersonsList});
}

} // namespace

OrderRights OrderRights::current() {
    return {mayCreate(RukOrderSession::kRightCustomer), mayCreate(RukOrderSession::kRightStoreNV),
            mayCreate(RukOrderSession::kRightStoreKLO)};
}

bool OrderRights::mayOrder(qint64 customerTypeId, qint64 storeId) const {
    if (customerTypeId == 2) {
        return customer;
    }
    if (customerTypeId != 1) {
        return false;
    }
    // Stores 1 and 2 each need their own right. Any other id, such as the 0 of an order without a
    // store, is left to anyStore().
    return storeId == 1 ? storeNV : storeId == 2 ? storeKLO : anyStore();
}

// Unlike existing(), this rethrows the error of a failed build and still gives the order after it
// is finished. currentOrderSession catches that error, so other callers must expect it.
std::optional<RukOrderModel> RukOrderSession::session() const {
    if (state().hasError()) {
        std::rethrow_exception(state().exception());
    }
    if (!state().hasValue()) {
        return std::nullopt;
    }
    return state().value();
}

// The gate the update methods pass through: without a built value, after a failed build or once
// the order is finished it gives none, and they then change nothing.
std::optional<RukOrderModel> RukOrderSession::existing() const {
    if (finished_ || !state().hasValue() || state().hasError()) {
        return std::nullopt;
    }
    return state().value();
}

void RukOrderSession::publish(const RukOrderModel& order) {
    if (!finished_) {
        setState(AsyncValue<RukOrderModel>::data(order));
    }
}

void RukOrderSession::cacheAndPublish(const RukOrderModel& order) {
    // The last save removes the cache entry. Without this check a late change would write the
    // submitted order back, and the next build would offer it again.
    if (finished_) {
        return;
    }
    // Caching comes first, so by the time watchers hear of the order its write has already been
    // attempted.
    RukOrderCache::write(order);
    publish(order);
}

std::optional<RukOrderModel> RukOrderSession::changeCurrent(const RukOrderModel::Changes& changes, bool cache) {
    std::optional<RukOrderModel> next = existing();
    if (!next) {
        return next;
    }
    next = next->copyWith(changes);
    // An uncached change lives in memory until a later cached change writes the order whole and
    // takes it along.
    if (cache) {
        RukOrderCache::write(*next);
    }
    publish(*next);
    return next;
}

// Returns at once, while the ship dates follow in a second publish when the query answers. The
// returned order therefore still carries the allowed dates from before the change.
RukOrderModel RukOrderSession::refreshWith(const RukOrderModel& order) {
    cacheAndPublish(order);
    spawn(reloadShipDates(order));
    return order;
}

QCoro::Task<RukOrderModel> RukOrderSession::build() {
    // The session may be released during one of the waits below, so it is checked through this
    // pointer before the cache is written.
    QPointer<RukOrderSession> self(this);
    const RukOrderModel cached = RukOrderCache::read().value_or(RukOrderModel::empty());
    RukOrderModel order = allowedByRights(cached, OrderRights::current());
    // A store the rights preset (or one cached without its data) shows its data as a picked one does.
    const bool presetStore = order.stellmarkStoreId != cached.stellmarkStoreId;
    const bool withoutData = !order.customerInfo || *order.customerInfo == RukOrderCustomerInformation::empty();
    if (order.customerTypeId == 1 && order.stellmarkStoreId > 0 && (presetStore || withoutData)) {
        order = co_await withStoreDetails(std::move(order));
    }

    // The cached ship date is not kept: the first allowed date replaces it.
    const QList<DateModel> first = co_await loadAllowedDates(firstShipDatesParameters(order));
    order.cartAllowedShipDates = first;
    // readAllowedDates leaves no row without fullDate, so the first one can be dereferenced.
    // Without allowed dates the current moment stands in.
    order.shipDate = first.isEmpty() ? DateTime::now() : *first.first().fullDate;

    // The second query adds ship method and order type, and its dates replace the first ones. If
    // the first query set 3 May and this one allows 5 and 6 May, the ship date ends on 5 May.
    const QList<DateModel> dates = co_await loadAllowedDates(shipDatesParameters(order));
    order = withAllowedDates(order, dates);
    // A session released during the queries must not write, as the entry may by then hold the
    // order of a newer session.
    if (self) {
        RukOrderCache::write(order);
    }
    co_return order;
}

// Replaces the order whole, so the caller has to derive it from the current one or lose what
// changed since. It is published twice, first as given and then with its ship dates, and the task
// ends after the second step.
QCoro::Task<std::optional<RukOrderModel>> RukOrderSession::updateSession(RukOrderModel order) {
    if (!existing()) {
        co_return std::nullopt;
    }
    cacheAndPublish(order);
    co_return co_await reloadShipDates(std::move(order));
}

QCoro::Task<std::optional<RukOrderModel>> RukOrderSession::reloadShipDates(RukOrderModel order) {
    QPointer<RukOrderSession> self(this);
    // Each call takes the next number. If call 6 starts while call 5 is waiting, reply 5 finds 6
    // in the counter and hands back the current order without touching it, so dates for outdated
    // parameters do not win.
    const quint64 generation = ++shipDatesGeneration_;
    const QList<DateModel> dates = co_await loadAllowedDates(shipDatesParameters(order));
    if (!self) {
        co_return std::nullopt;
    }
    const std::optional<RukOrderModel> current = self->existing();
    if (!current || generation != self->shipDatesGeneration_) {
        co_return current;
    }
    // The dates go onto the order as it stands now, not onto the one passed in, so a cart line
    // added during the query is kept.
    const RukOrderModel next = withAllowedDates(*current, dates);
    self->cacheAndPublish(next);
    co_return next;
}

std::optional<RukOrderModel> RukOrderSession::updateShipMethodId(qint64 shipMethodId) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        return std::nullopt;
    }
    return refreshWith(current->copyWith({.shipMethodId = shipMethodId}));
}

std::optional<RukOrderModel> RukOrderSession::updateShipDate(const QString& dateText) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        return std::nullopt;
    }
    // The picked date holds until the query answers; if it is not among the allowed dates then,
    // withAllowedDates moves it to the first of them.
    return refreshWith(current->copyWith({.shipDate = DateTime::parse(dateText)}));
}

std::optional<RukOrderModel> RukOrderSession::updateOrderType(qint64 orderTypeId) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        return std::nullopt;
    }
    // A new order type drops the ship method, customer, address, contact and selected client,
    // while store, customer type and cart stay.
    refreshWith(
        current->copyWith({.orderTypeId = orderTypeId,
                           .shipMethodId = 0,
                           .customerInfo = RukOrderCustomerInformation::empty(),
                           .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{},
                           .contactPersonsList = QList<RukOrderContactPersonInformation>{},
                           .selectedClientId = 0}));
    return current;
}

QCoro::Task<std::optional<RukOrderModel>> RukOrderSession::updateCustomerType(qint64 customerTypeId) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        co_return std::nullopt;
    }
    // The cart and customer data are cleared even when the type chosen is the one the order
    // already has.
    co_return co_await updateSession(forCustomerType(*current, customerTypeId));
}

void RukOrderSession::updateCustomerInfo(const RukOrderCustomerInformation& customer) {
    // Customer data entered by hand no longer stands for the picked client, so the client's id is
    // dropped with it.
    changeCurrent({.customerInfo = customer, .selectedClientId = 0}, true);
}

void RukOrderSession::updateAddressInfo(const RukOrderCustomerAddresscontactInformation& address) {
    // The whole list is replaced, so the order holds this one address afterwards.
    changeCurrent({.addressAndContactInfoList = QList{address}}, true);
}

void RukOrderSession::updateContactInfo(const RukOrderContactPersonInformation& contact) {
    changeCurrent({.contactPersonsList = QList{contact}}, true);
}

void RukOrderSession::updateSaveClientOnOrderCreate(bool save) {
    changeCurrent({.saveClientOnOrderCreate = save}, true);
}

std::optional<RukOrderModel> RukOrderSession::updateSearchKeyword(const QString& searchKey) {
    // The product search takes the keyword from the session at its next load. No ship date query
    // follows, as the keyword is not among its parameters.
    return changeCurrent({.searchKey = searchKey}, false);
}

std::optional<RukOrderModel> RukOrderSession::updateSearchSelectedInventories(const QStringList& inventories) {
    return changeCurrent({.selectedInventories = inventories}, false);
}

void RukOrderSession::updateProductViewSession(const RUKProductViewSession& selection) {
    changeCurrent({.orderViewSession = selection}, false);
}

void RukOrderSession::updateViewSelectedProduct(qint64 productId, qint64 customerTypeId) {
    if (const std::optional<RukOrderModel> current = existing()) {
        // The view selection is emptied together with the change of product, so a choice made for
        // the product viewed before does not carry over.
        refreshWith(current->copyWith({.orderViewSession = RUKProductViewSession::empty(),
                                       .selectedCustomerTypeID = customerTypeId,
                                       .selectedOrderProductID = productId}));
    }
}

void RukOrderSession::addProducttoCart(RUKStoreProductModel line) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        return;
    }
    QList<RUKStoreProductModel> cart = current->products;
    bool added = false;
    for (RUKStoreProductModel& held : cart) {
        // The same product with the same scan option is one cart line: 2 held and 3 added make 5,
        // and the held line keeps its orderUUID and other fields. A different option makes a line
        // of its own.
        if (held.id == line.id && held.selectedScanOptionID == line.selectedScanOptionID) {
            held.enteredQuantity += line.enteredQuantity;
            added = true;
        }
    }
    if (!added) {
        // The first line of an empty cart may keep the orderUUID it brings; any later line gets a
        // new one. updateProductQuantity finds lines by this value, so two lines sharing it would
        // change together.
        if (!cart.isEmpty() || line.orderUUID.isEmpty()) {
            line.orderUUID = newOrderUuid();
        }
        cart.append(std::move(line));
    }
    refreshWith(current->copyWith({.products = std::move(cart)}));
}

void RukOrderSession::updateProductQuantity(const QString& orderUUID, double quantity) {
    const std::optional<RukOrderModel> current = existing();
    if (!current) {
        return;
    }
    // NaN would be written as null, and the cached cart would no longer read.
    const double clamped = std::isnan(quantity) ? kMinQuantity : std::clamp(quantity, kMinQuantity, kMaxLineQuantity);
    QList<RUKStoreProductModel> cart = current->products;
    for (RUKStoreProductModel& line : cart) {
        if (line.orderUUID == orderUUID) {
            line.enteredQuantity = clamped;
        }
    }
    // Also runs when no line has the given orderUUID: the cart is then unchanged, but the order is
    // cached and published again and its dates are reloaded.
    refreshWith(current->copyWith({.products = std::move(cart)}));
}

void RukOrderSession::removeProductfromCart(const RUKStoreProductModel& line) {
    if (!existing()) {
        return;
    }
    // The published list itself, so the caller's element is found by its address.
    const QList<RUKStoreProductModel>& held = state().value().products;
    qsizetype index = -1;
    // Equal lines cannot be told apart by value, so the address is tried first. Reading through a
    // const list does not detach it, which keeps the addresses comparable.
    for (qsizetype i = 0; i < held.size() && index < 0; ++i) {
        if (&held.at(i) == &line) {
            index = i;
        }
    }
    if (index < 0) {
        // A caller that passes a copy is served by value, which removes the first equal line.
        index = held.indexOf(line);
    }
    // Work goes on in a copy because the caller's line may be an element of the published list,
    // which refreshWith replaces; the line must not be used after that.
    RukOrderModel next = state().value();
    if (index >= 0) {
        next.products.removeAt(index);
    }
    refreshWith(next);
}

QCoro::Task<std::optional<RukOrderModel>> RukOrderSession::updateSelectedStellmarkID(qint64 storeId) {
    if (!existing()) {
        co_return std::nullopt;
    }
    co_return co_await updateSelectedRUKStoreID(storeId);
}

QCoro::Task<std::optional<RukOrderModel>> RukOrderSession::updateSelectedRUKStoreID(qint64 storeId) {
    if (!existing()) {
        co_return std::nullopt;
    }
    QPointer<RukOrderSession> self(this);
    // Counts store picks apart from date queries. When store 1 and then store 2 are picked in
    // quick succession, the reply for store 1 is dropped whichever arrives first.
    const quint64 generation = ++storeGeneration_;
    RukStoreFacade facade;
    const ApiResult reply = co_await facade.getRUKStoreByID(storeId);
    if (!self || generation != self->storeGeneration_) {
        co_return std::nullopt;
    }
    // Read again after the wait, so changes made to the order while the store was loading are
    // kept.
    const std::optional<RukOrderModel> current = self->existing();
    if (!current) {
        co_return std::nullopt;
    }
    RukOrderModel next;
    if (reply.bresp.status == 1) {
        RukOrderModel store;
        try {
            store = storeOrderOf(reply.apiResponse);
        } catch (const JsonReadError&) {
            // A reply that does not hold an order leaves the session as it was, with the former
            // store still selected.
            co_return std::nullopt;
        }
        next = current->copyWith(
            {.stellmarkStoreId = storeId,
             .shipMethodId = 0,
             .customerInfo = store.customerInfo.value_or(RukOrderCustomerInformation::empty()),
             .addressAndContactInfoList = store.addressAndContactInfoList,
             .contactPersonsList = store.contactPersonsList,
             .selectedClientId = 0});
    } else if (storeId != 0) {
        // A store that cannot be read changes nothing. Id 0 goes on to the next branch instead,
        // since taking the store off needs no store data.
        co_return std::nullopt;
    } else {
        // The allowed dates of the former store are emptied at once; updateSession then asks for
        // those that apply without a store.
        next = current->copyWith({.stellmarkStoreId = 0,
                                  .shipMethodId = 0,
                                  .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{},
                                  .cartAllowedShipDates = QList<DateModel>{}});
    }
    co_return co_await self->updateSession(std::move(next));
}

void RukOrderSession::applyClientToSession(const ClientModel& client, std::optional<qint64> selectedAddressId) {
    if (const std::optional<RukOrderModel> current = existing()) {
        // No date query follows, because client, address and contact are not among the parameters
        // the ship dates depend on.
        cacheAndPublish(withClient(*current, client, selectedAddressId));
    }
}

// Submits the given order and leaves the lines in keep as the cart; an empty keep means that
// nothing is left to order and the session ends.
QCoro::Task<ApiResult> RukOrderSession::saveOrderPartial(RukOrderModel order, QList<RUKStoreProductModel> keep) {
    QPointer<RukOrderSession> self(this);
    RukStoresService service;
    const ApiResult reply = co_await service.rukNewOrderSave(RukOrderCache::entryText(order));
    if (reply.bresp.status != 1) {
        // A refused save leaves session and cache untouched, so the same order can be submitted
        // again.
        co_return reply;
    }
    if (keep.isEmpty()) {
        if (self) {
            // Set before the entry is removed, so that a ship date reply still on its way finds
            // the session finished and cannot cache the order anew. The entry itself is removed
            // even when the session is already gone.
            self->finished_ = true;
        }
        RukOrderCache::remove();
    } else if (self) {
        if (const std::optional<RukOrderModel> current = self->existing()) {
            // Apart from the cart, the order stays as it is now, with its customer, store and ship
            // date, for the lines still to be submitted.
            self->cacheAndPublish(current->copyWith({.products = std::move(keep)}));
        }
    }
    co_return reply;
}

// Removes the cache entry alone. The published order stays in memory, and a later cached change
// writes the entry again.
void RukOrderSession::clearSession() { RukOrderCache::remove(); }

} // namespace qv
