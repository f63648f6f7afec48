#pragma once

#include "core/paging/paginated_state.h"
#include "core/state/notifier.h"
#include "features/orders/data/iorder_fulfillment_service.h"
#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

// A fulfillment order list: one page of 30 orders at a time, asked for by number, with the query the
// screens set. Each load replaces the shown orders; the total comes from the first row, and an empty
// page has a total of 0, so no count of an earlier query stays beside it. Every load is tagged: only the
// latest one may change the state, so the search, filter or page asked for last decides what is shown
// and only its reply clears isLoading. A failed page keeps the orders before it and sets the error as
// listReadFailure keeps it.
class FulfillmentListNotifier : public Notifier<std::shared_ptr<const PaginatedState<RukOrderModel>>> {
public:
    using State = PaginatedState<RukOrderModel>;
    static constexpr int kPageSize = 30;
    static inline const QString kDefaultSortField = QStringLiteral("createdDate");
    static inline const QString kDefaultSortDirection = QStringLiteral("DESC");

    // The ids of the nine order statuses, 0 to 8.
    static QList<qint64> allStatuses();

    const State& list() const { return *state(); }
    const QString& searchKey() const { return searchKey_; }
    const QList<qint64>& orderStatusFilter() const { return orderStatusFilter_; }
    std::optional<qint64> shipMethodFilter() const { return shipMethodFilter_; }
    std::optional<qint64> priorityFilter() const { return priorityFilter_; }
    const QString& sortField() const { return sortField_; }
    const QString& sortDirection() const { return sortDirection_; }

    // Empties the query (the week list keeps its dates) and loads page 1.
    QCoro::Task<> resetFilters();
    // Loads the page with the current query; any number from 1.
    QCoro::Task<> loadPage(qint64 page);
    // The request of a page, keys in the back end's order.
    QString buildParams(qint64 page) const;
    // Puts the order in place of every shown order with its id; nothing is asked of the back end.
    void updateListItem(const RukOrderModel& order);

protected:
    // `procedure` is the one fetch calls, as a failed read is logged.
    FulfillmentListNotifier(std::shared_ptr<IOrderFulfillmentService> service, QString procedure);

    struct Query {
        QString searchKey;
        QList<qint64> orderStatusFilter;
        std::optional<qint64> shipMethodFilter;
        std::optional<QString> assignedToFilter;
        std::optional<qint64> priorityFilter;
        QString sortField;
        QString sortDirection;
    };
    // Stores the query (a sort the lists do not offer becomes "createdDate" "DESC") and loads page 1.
    QCoro::Task<> applyQuery(Query query);
    void setState(State state) { Notifier::setState(std::make_shared<const State>(std::move(state))); }

    virtual QCoro::Task<ApiResult> fetch(IOrderFulfillmentService& service, QString jsonText) = 0;
    // The week list's date keys, after "orderStatusFilter".
    virtual void addDateParameters(ordered_json& /*params*/) const {}
    // Lists without an assignee filter leave it out even when set.
    virtual bool filtersByAssignee() const { return true; }

    std::optional<QString> assignedToFilter_;

private:
    QString searchKey_;
    QList<qint64> orderStatusFilter_ = allStatuses();
    std::optional<qint64> shipMethodFilter_;
    std::optional<qint64> priorityFilter_;
    QString sortField_ = kDefaultSortField;
    QString sortDirection_ = kDefaultSortDirection;
    std::shared_ptr<IOrderFulfillmentService> service_;
    QString procedure_;
    quint64 generation_ = 0;
};

} // namespace qv
