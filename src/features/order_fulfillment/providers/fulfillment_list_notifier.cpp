/*
 * Turns the stored query into a JSON request, fetches one page of orders through the subclass's
 * fetch and publishes the outcome as a new shared state. A query change goes through applyQuery,
 * which stores the fields and then loads page 1; loadPage can also be called alone to move through
 * the pages of the same query. Bad replies become exceptions in readPage, and loadPage turns these
 * into an error state. The generation counter ties each reply to the load that asked for it.
 */
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"

#include "core/models/api_exception.h"
#include "core/paging/list_read_failure.h"
#include "features/orders/data/order_fulfillment_service.h"

#include <QPointer>
#include <exception>

namespace qv {

namespace {

// The sort fields the screens offer; the procedure may splice the text into its query, so nothing else
// is sent.
bool knownSort(const QString& field, const QString& direction) {
    // Built once, on the first call. The match is exact and case-sensitive, so "asc" is refused
    // although "ASC" passes.
    static const QStringList fields{"createdDate",    "shipDate",    "referenceNumber",
                                    "assignedToName", "orderStatus", "priority"};
    return fields.contains(field) &&
           (direction == QLatin1String("ASC") || direction == QLatin1String("DESC"));
}

// Throws on a status other than 1, with the back end's message, and on a payload that is not a
// JSON list. loadPage catches both, so neither reaches the caller of a load.
QList<RukOrderModel> readPage(const ApiResult& reply) {
    if (reply.bresp.status != 1) {
        throw ApiException(reply.bresp.message);
    }
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array()) {
        throw JsonReadError("apiResponse", "expected a list of orders");
    }
    return RukOrderModel::fromJsonList(rows);
}

// The state before the first load: nothing loading, more expected.
PaginatedState<RukOrderModel> initialState() {
    return PaginatedState<RukOrderModel>::loading().copyWith({.isLoading = false});
}

} // namespace

QList<qint64> FulfillmentListNotifier::allStatuses() {
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}

// A null service is replaced by a new OrderFulfillmentService, so service_ is set from here on.
FulfillmentListNotifier::FulfillmentListNotifier(std::shared_ptr<IOrderFulfillmentService> service,
                                                 QString procedure)
    : Notifier(std::make_shared<const State>(initialState()))
    , service_(service ? std::move(service) : std::make_shared<OrderFulfillmentService>())
    , procedure_(std::move(procedure)) {}

QString FulfillmentListNotifier::buildParams(qint64 page) const {
    ordered_json params;
    params["paging_page"] = page;
    params["paging_limit"] = kPageSize;
    ordered_json statuses = ordered_json::array();
    // The array is sent even when no status is chosen, as []; the optional filters below are left
    // out instead.
    for (qint64 status : orderStatusFilter_) {
        statuses.push_back(status);
    }
    params["orderStatusFilter"] = std::move(statuses);
    addDateParameters(params);
    if (!searchKey_.isEmpty()) {
        params["SearchKey"] = searchKey_.toStdString();
    }
    // Tests presence, not value, so a filter of 0 is still sent.
    if (shipMethodFilter_) {
        params["shipMethodFilter"] = *shipMethodFilter_;
    }
    if (filtersByAssignee() && assignedToFilter_ && !assignedToFilter_->isEmpty()) {
        params["assignedToFilter"] = assignedToFilter_->toStdString();
    }
    if (priorityFilter_) {
        params["priorityFilter"] = *priorityFilter_;
    }
    params["sortField"] = sortField_.toStdString();
    params["sortDirection"] = sortDirection_.toStdString();
    return json::writeCompactText(params);
}

QCoro::Task<> FulfillmentListNotifier::applyQuery(Query query) {
    const bool known = knownSort(query.sortField, query.sortDirection);
    searchKey_ = std::move(query.searchKey);
    orderStatusFilter_ = std::move(query.orderStatusFilter);
    shipMethodFilter_ = query.shipMethodFilter;
    assignedToFilter_ = std::move(query.assignedToFilter);
    priorityFilter_ = query.priorityFilter;
    // Field and direction stand or fall together: "shipDate" with "asc" becomes "createdDate"
    // "DESC", not "shipDate" "DESC".
    sortField_ = known ? query.sortField : kDefaultSortField;
    sortDirection_ = known ? query.sortDirection : kDefaultSortDirection;
    return loadPage(1);
}

QCoro::Task<> FulfillmentListNotifier::resetFilters() {
    return applyQuery({.searchKey = {},
                       .orderStatusFilter = allStatuses(),
                       .shipMethodFilter = std::nullopt,
                       .assignedToFilter = std::nullopt,
                       .priorityFilter = std::nullopt,
                       .sortField = kDefaultSortField,
                       .sortDirection = kDefaultSortDirection});
}

QCoro::Task<> FulfillmentListNotifier::loadPage(qint64 page) {
    // QCoro tasks start at once, so the new tag, the request text and isLoading are all in place
    // before the caller gets the task back. Query changes made during the wait do not alter this
    // request.
    const quint64 generation = ++generation_;
    // The notifier may be destroyed during the wait; the guarded pointer shows that afterwards,
    // and the local shared_ptr keeps the service alive for the call.
    QPointer<FulfillmentListNotifier> self(this);
    const std::shared_ptr<IOrderFulfillmentService> service = service_;
    const QString params = buildParams(page);
    setState(list().copyWith({.isLoading = true}));
    std::exception_ptr error;
    QList<RukOrderModel> orders;
    try {
        orders = readPage(co_await fetch(*service, params));
    } catch (...) {
        error = std::current_exception();
    }
    // Checks self first, since generation_ can be read only while the notifier exists. If page 2
    // was tagged 5 and a search then took 6, the reply to 5 ends here, whether it holds orders or
    // an error.
    if (!self || generation != self->generation_) {
        co_return;
    }
    if (error) {
        self->setState(
            self->list().copyWith({.isLoading = false, .error = listReadFailure(error, procedure_)}));
        co_return;
    }
    // Total and row count are read before the orders are moved into the state. 30 rows give
    // hasMore true, 29 give false.
    const qint64 total = orders.isEmpty() ? 0 : orders.first().totalRecordCount;
    const bool full = orders.size() == kPageSize;
    self->setState(self->list().copyWith({.items = std::move(orders),
                                          .isLoading = false,
                                          .hasMore = full,
                                          .page = page,
                                          .totalCount = total}));
}

// Edits a copy, because the published state is const and shared. Without a match no new state is
// set. The generation stays as it is, so a load under way still replaces these rows when its reply
// arrives.
void FulfillmentListNotifier::updateListItem(const RukOrderModel& order) {
    QList<RukOrderModel> items = list().items;
    bool found = false;
    for (RukOrderModel& shown : items) {
        if (shown.id == order.id) {
            shown = order;
            found = true;
        }
    }
    if (found) {
        setState(list().copyWith({.items = std::move(items)}));
    }
}

} // namespace qv
