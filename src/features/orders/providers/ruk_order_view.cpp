/*
 * Holds the open order as asynchronous state and runs the service calls that load or change it. A
 * load fetches the order first and its session log second; successful updates reload it, so the
 * state shows what the back end stored. Back-orders are tracked in a mark table shared across the
 * app, which is marked before a save starts and settled when it ends. The view may be destroyed
 * while a call is awaited, so coroutines copy the service pointers beforehand and check a QPointer
 * before touching the view again.
 */
#include "features/orders/providers/ruk_order_view.h"

#include "core/json/json.h"
#include "core/logging/app_logger.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/model/build_quantity.h"

#include <QPointer>
#include <exception>

namespace qv {

namespace {

const QString kLogTag = QStringLiteral("RukOrderView");

// Gives 0 when nobody is signed in, and that 0 is then sent as the employee id.
qint64 signedInUserId() {
    return CCommon::currentUser ? CCommon::currentUser->ID : 0;
}

// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString idParameters(qint64 orderId) {
    return json::writeCompactText({{"ID", orderId}});
}

QString sessionListParameters(const RukOrderModel& order) {
    ordered_json params;
    params["orderID"] = order.id;
    // toStdString gives UTF-8, the encoding the JSON library expects in its strings.
    params["ReferenceNumber"] = order.referenceNumber.toStdString();
    return json::writeCompactText(params);
}

// The fields shared by all order updates. The employee id is taken when the parameters are built,
// not when the reply arrives.
ordered_json updateParameters(const QString& updateType, qint64 orderId) {
    ordered_json params;
    params["UpdateType"] = updateType.toStdString();
    params["OrderID"] = orderId;
    params["EmployeeID"] = signedInUserId();
    return params;
}

// The UUID names the line within the order, and the whole line goes along with its build rows.
QString buildUpdateParameters(qint64 orderId, const RUKStoreProductModel& line) {
    ordered_json params = updateParameters(QStringLiteral("productOrderBuildUpdate"), orderId);
    params["ProductOrderUUID"] = line.orderUUID.toStdString();
    params["productOrder"] = line.toJson();
    return json::writeCompactText(params);
}

RukOrderModel emptyWith(const BaseResult& bresp) {
    return RukOrderModel::empty().copyWith({.bresp = bresp});
}

// Keeps the reply's code but swaps its message for the general one. The caller learns of the
// failure through bresp, not through an exception.
RukOrderModel failedLoad(const QString& code) {
    return emptyWith(BaseResult{RukOrderView::kFailedLoadStatus, code, RukOrderView::kUnexpectedMessage});
}

// Status 0 makes this count as a failure wherever callers test for status 1.
ApiResult failure(const QString& message) {
    return ApiResult::empty().copyWith({.bresp = BaseResult{0, QStringLiteral("EX9999"), message}});
}

ApiResult unexpectedFailure() {
    return failure(RukOrderView::kUnexpectedMessage);
}

QStringList orderUUIDsOf(const QList<RUKStoreProductModel>& lines) {
    QStringList uuids;
    for (const RUKStoreProductModel& line : lines) {
        uuids << line.orderUUID;
    }
    return uuids;
}

RukBackOrderMarks& backOrderMarks() {
    return ProviderContainer::instance().read(rukBackOrderMarksProvider);
}

// A saved back-order keeps its mark; a refused one leaves none, so the next attempt saves again. A mark
// that changed meanwhile (the order shipped, or a new sign-in) is left as it is.
void settleBackOrder(const RukBackOrderMark& pending, bool saved) {
    RukBackOrderMarks& marks = backOrderMarks();
    // The whole mark is compared, not just its order id. A cleared mark gives nullopt, which also
    // differs from the pending one, so a late reply cannot bring it back.
    if (marks.of(pending.orderId) != pending) {
        return;
    }
    if (saved) {
        marks.set(RukBackOrderMark{pending.orderId, pending.orderUUIDs, pending.shipDate, true});
    } else {
        marks.clear(pending.orderId);
    }
}

// The first order of a status-1 reply, or the empty order; throws when the body is no list of orders.
RukOrderModel firstOrder(const ApiResult& reply) {
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array()) {
        throw JsonReadError("apiResponse", "expected a list of orders");
    }
    // Only the first row is used. An empty list is no error: it gives the empty order with the
    // reply's status 1.
    RukOrderModel order = rows.empty() ? RukOrderModel::empty() : RukOrderModel::fromJson(rows.front());
    // Set last, because it must replace whatever result the row itself carried.
    order.bresp = reply.bresp;
    return order;
}

// What is left to ship of the chosen lines, without build rows.
QList<RUKStoreProductModel> shortLines(const RukOrderModel& order, const QStringList& orderUUIDs) {
    QList<RUKStoreProductModel> kept;
    for (const RUKStoreProductModel& line : order.products) {
        // Walking the order's products keeps their order in the result; the sequence of the chosen
        // UUIDs has no effect.
        if (!orderUUIDs.contains(line.orderUUID)) {
            continue;
        }
        const double shortBy = BuildQuantity::shortOf(line);
        // A line of 10 for which shortOf gives 3 is ordered again with quantity 3; one that gives
        // 0 or less is left out.
        if (shortBy > 0.0) {
            kept << line.copyWith(
                {.enteredQuantity = shortBy, .productOrderBuild = QList<RUKBuildProductOrder>{}});
        }
    }
    return kept;
}

RukOrderModel backOrder(const RukOrderModel& order, QList<RUKStoreProductModel> lines,
                        const std::optional<DateTime>& shipDate) {
    // Starts from a full copy, so customer, addresses and the other details carry over; only what
    // must differ is reset below.
    RukOrderModel copy = order;
    // Id 0 marks the order as not saved yet, so the save creates a new one.
    copy.id = 0;
    copy.products = std::move(lines);
    copy.orderStatus = 1; // submitted
    copy.fulfillmentStatus = 0;
    copy.orderSessionList.clear();
    // Without a ship date of its own the back-order keeps that of the source order.
    if (shipDate) {
        copy.shipDate = shipDate;
    }
    // Taken from the source order, since the copy's id is already 0 here.
    copy.sourceOrderID = order.id;
    return copy;
}

// A line with a scan option takes the rows only for the same option.
RukOrderModel withBuildRows(RukOrderModel order, const RUKStoreProductModel& line) {
    for (RUKStoreProductModel& product : order.products) {
        // For a product with scan option 5, a line with the same UUID but option 7 changes
        // nothing. Without a scan option the UUID alone decides.
        const bool sameLine =
            product.orderUUID == line.orderUUID &&
            (!product.hasScanOption || product.selectedScanOptionID == line.selectedScanOptionID);
        if (sameLine) {
            // A line without build rows clears the old ones instead of leaving them.
            product.productOrderBuild = line.productOrderBuild.value_or(QList<RUKBuildProductOrder>{});
        }
    }
    return order;
}

} // namespace

RukOrderView::RukOrderView(std::shared_ptr<IRukStoresService> stores,
                           std::shared_ptr<IOrderFulfillmentService> fulfillment)
    : stores_(stores ? std::move(stores) : std::make_shared<RukStoresService>())
    , fulfillment_(fulfillment ? std::move(fulfillment) : std::make_shared<OrderFulfillmentService>()) {
    // Built at once, so the empty order is readable before the first event-loop turn.
    refresh();
}

QCoro::Task<RukOrderModel> RukOrderView::build() {
    // Fetches nothing; an order arrives only through loadOrder.
    co_return RukOrderModel::empty();
}

void RukOrderView::hold(const RukOrderModel& order, bool loading) {
    const AsyncValue<RukOrderModel> value = AsyncValue<RukOrderModel>::data(order);
    setState(loading ? value.toLoading() : value);
}

// The text is taken by value because a coroutine may still need it after the caller's own copy is
// gone.
QCoro::Task<RukOrderModel> RukOrderView::readOrder(QString jsonText) {
    const std::shared_ptr<IRukStoresService> stores = stores_;
    const std::shared_ptr<IOrderFulfillmentService> fulfillment = fulfillment_;
    const ApiResult reply = co_await stores->rukOrderSelectByID(std::move(jsonText));
    // Status 2 passes the reply's result on whole, message included; other failures keep only the
    // code.
    if (reply.bresp.status == 2) {
        co_return emptyWith(reply.bresp);
    }
    if (reply.bresp.status != 1) {
        co_return failedLoad(reply.bresp.code);
    }
    RukOrderModel order = firstOrder(reply);
    // Has to wait for the first reply, since the log is asked for with that order's id and
    // reference number.
    const ApiResult log = co_await fulfillment->getOrderSessionList(sessionListParameters(order));
    // A refused log does not fail the load; the order keeps the session list it came with.
    if (log.bresp.status == 1) {
        order.orderSessionList = RUKOrderSessionModel::fromJsonList(json::parse(log.apiResponse));
    }
    co_return order;
}

QCoro::Task<RukOrderModel> RukOrderView::loadOrder(QString jsonText) {
    QPointer<RukOrderView> self(this);
    setState(state().toLoading());
    try {
        RukOrderModel order = co_await readOrder(std::move(jsonText));
        if (self) {
            // A refused load also ends here: it is an ordinary empty order with the failure in
            // bresp, and it replaces the order held before. Only exceptions turn into an error
            // state.
            self->hold(order, false);
        }
        co_return order;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self) {
            self->setState(self->state().toError(error));
        }
    }
    co_return failedLoad(QStringLiteral("EX9999"));
}

QCoro::Task<ApiResult> RukOrderView::updateAndReload(QString updateType, qint64 orderId) {
    QPointer<RukOrderView> self(this);
    const std::shared_ptr<IOrderFulfillmentService> fulfillment = fulfillment_;
    const ApiResult reply =
        co_await fulfillment->orderUpdate(json::writeCompactText(updateParameters(updateType, orderId)));
    // Done before the check for a living view, so the mark goes even if the view was closed during
    // the call.
    if (reply.bresp.status == 1 && updateType == QLatin1String("MarkShipped")) {
        backOrderMarks().clear(orderId); // shipped: its back-order is done with
    }
    // A refused update skips the reload and leaves the held order as it was.
    if (reply.bresp.status != 1 || !self) {
        co_return reply;
    }
    // The result of the reload is not passed on; the returned reply speaks for the update alone.
    co_await self->loadOrder(idParameters(orderId));
    co_return reply;
}

QCoro::Task<ApiResult> RukOrderView::startBuilding(qint64 orderId) {
    return updateAndReload(QStringLiteral("StartBuilding"), orderId);
}

QCoro::Task<ApiResult> RukOrderView::markAsShipped(qint64 orderId) {
    return updateAndReload(QStringLiteral("MarkShipped"), orderId);
}

// Returns nullopt when a back-order is already saved or nothing is short, a failure while another
// save runs, and otherwise the reply to the save.
QCoro::Task<std::optional<ApiResult>> RukOrderView::createShortOrder(RukOrderModel order,
                                                                     QStringList orderUUIDs,
                                                                     std::optional<DateTime> shipDate) {
    RukBackOrderMarks& marks = backOrderMarks();
    if (const std::optional<BackOrder> made = marks.of(order.id)) {
        // One back-order per order: a second one would order the short quantities twice.
        if (made->saved) {
            co_return std::nullopt;
        }
        co_return failure(kBackOrderPendingMessage);
    }
    QList<RUKStoreProductModel> lines = shortLines(order, orderUUIDs);
    if (lines.isEmpty()) {
        co_return std::nullopt;
    }
    // Collects the UUIDs before the lines are moved into the back-order below; afterwards the list
    // can no longer be relied on.
    const BackOrder pending{order.id, orderUUIDsOf(lines), shipDate ? shipDate : order.shipDate, false};
    QString body;
    try {
        // Written before the mark is set, so an order that cannot be written leaves no mark
        // behind.
        body = json::writeCompactText(backOrder(order, std::move(lines), shipDate).toJson());
    } catch (const std::exception& e) {
        AppLogger::error(kLogTag, QStringLiteral("createShortOrder: the back-order could not be written"),
                         QString::fromUtf8(e.what()));
        co_return unexpectedFailure();
    }
    const std::shared_ptr<IRukStoresService> stores = stores_;
    // Set before the wait: a second call during the save finds this unsaved mark and is turned
    // away.
    marks.set(pending);
    ApiResult reply;
    try {
        reply = co_await stores->rukNewOrderSave(std::move(body));
    } catch (...) {
        // Frees the order for another attempt before the error goes on to the caller.
        settleBackOrder(pending, false);
        throw;
    }
    // Uses nothing of the view, so the mark is settled even when the view is gone.
    settleBackOrder(pending, reply.bresp.status == 1);
    co_return reply;
}

std::optional<RukOrderView::BackOrder> RukOrderView::savedBackOrderOf(qint64 orderId) const {
    std::optional<BackOrder> made = backOrderMarks().of(orderId);
    // A back-order whose save still runs is reported as none.
    return made && made->saved ? made : std::nullopt;
}

QCoro::Task<RukOrderModel> RukOrderView::orderSessionLogInsert(QString jsonText) {
    QPointer<RukOrderView> self(this);
    const std::shared_ptr<IOrderFulfillmentService> fulfillment = fulfillment_;
    setState(state().toLoading());
    BaseResult outcome;
    try {
        outcome = (co_await fulfillment->orderSessionLogListInsert(std::move(jsonText))).bresp;
        if (outcome.status == 1) {
            // Only the message changes; the reply's status and code stay.
            outcome.message = kCommentAddedMessage;
        }
    } catch (...) {
        outcome = unexpectedFailure().bresp;
    }
    if (!self) {
        co_return RukOrderModel::empty().copyWith({.bresp = outcome});
    }
    // The held order gets only the outcome; its session list is not extended here. Holding it also
    // ends the loading state, after a failure too.
    const RukOrderModel held = self->order().copyWith({.bresp = outcome});
    self->hold(held, false);
    co_return held;
}

QCoro::Task<ApiResult> RukOrderView::updateProductOrderBuildItem(RUKStoreProductModel line) {
    if (!state().hasValue()) {
        co_return unexpectedFailure();
    }
    QPointer<RukOrderView> self(this);
    const std::shared_ptr<IOrderFulfillmentService> fulfillment = fulfillment_;
    const RukOrderModel updated = withBuildRows(order(), line);
    // Shows the new rows at once, marked as loading, while the save is still under way.
    hold(updated, true);
    ApiResult reply = unexpectedFailure();
    try {
        reply = co_await fulfillment->orderUpdate(buildUpdateParameters(updated.id, line));
    } catch (...) {
        // Exceptions become a failure reply, so both kinds of failure reach the same log line and
        // reload.
        reply = unexpectedFailure();
    }
    if (reply.bresp.status != 1) {
        AppLogger::warning(kLogTag, QStringLiteral("Build rows of line %1 of order %2 were not saved: %3 %4")
                                        .arg(line.orderUUID)
                                        .arg(updated.id)
                                        .arg(reply.bresp.code, reply.bresp.message));
    }
    // Reloads after failure as well as success, so rows shown early but not saved give way to the
    // stored ones.
    if (self) {
        co_await self->loadOrder(idParameters(updated.id));
    }
    co_return reply;
}

} // namespace qv
