/*
 * Keeps the search text and filters of one fulfillment tab in step with the notifier that holds
 * its list query. The flow runs both ways: start() copies the notifier's query into the controls
 * once, and applyFilters() sends the controls back as a whole. Search edits reach applyFilters()
 * through a delay timer, while a direct call cancels that timer. The tab given at construction
 * picks the notifier in each switch, so a new tab needs a case in all of them. setHandles() has to
 * come before start(), or the stored search key isn't put into the field.
 */
#include "features/order_fulfillment/presentation/of_tab_screen_state.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace qv {

OFFilterDraft OFFilterDraft::initial() {
    return {std::nullopt,
            FulfillmentListNotifier::allStatuses(),
            std::nullopt,
            std::nullopt,
            FulfillmentListNotifier::kDefaultSortField,
            FulfillmentListNotifier::kDefaultSortDirection};
}

OFTabScreenState::OFTabScreenState(OFTab tab, QObject* parent)
    : QObject(parent)
    , filters(OFFilterDraft::initial())
    , tab_(tab) {}

OFTabScreenState::~OFTabScreenState() {
    // A search still waiting is dropped with the screen.
    searchTimer_.reset();
    searchField_.clear();
    list_.clear();
}

FulfillmentListNotifier& OFTabScreenState::notifier() const {
    ProviderContainer& container = ProviderContainer::instance();
    switch (tab_) {
    case OFTab::home:
        return container.read(widgetPWeekSummaryListProvider);
    case OFTab::myTasks:
        return container.read(ofMyTasksProvider);
    case OFTab::list:
        return container.read(ofOrderListProvider);
    }
    // Reached only if tab_ holds a value outside the enum; it gives every path a reference to
    // return.
    return container.read(ofOrderListProvider);
}

void OFTabScreenState::setHandles(QLineEdit* searchField, QAbstractScrollArea* list) {
    searchField_ = searchField;
    list_ = list;
}

QString OFTabScreenState::searchText() const {
    // The QPointer turns null when the field is destroyed, so a late call reads an empty text
    // instead of a dangling pointer.
    return searchField_ ? searchField_->text() : QString();
}

void OFTabScreenState::start() {
    // Later calls must do nothing: copying the query again would overwrite filter edits not yet
    // applied.
    if (started_) {
        return;
    }
    started_ = true;
    const FulfillmentListNotifier& source = notifier();
    filters.shipMethodFilter = source.shipMethodFilter();
    filters.orderStatusFilter = source.orderStatusFilter();
    filters.priorityFilter = source.priorityFilter();
    filters.sortField = source.sortField();
    filters.sortDirection = source.sortDirection();
    if (tab_ == OFTab::home) {
        // The cast is unchecked and holds only because notifier() returns this tab's own provider;
        // change the two together. My Tasks has no branch, so its assignee filter stays unset.
        filters.assignedToFilter = static_cast<const WidgetPWeekSummaryList&>(source).assignedToFilter();
    } else if (tab_ == OFTab::list) {
        filters.assignedToFilter = static_cast<const OfOrderList&>(source).assignedToFilter();
    }
    if (searchField_) {
        searchField_->setText(source.searchKey());
    }
    // After the first frame: the screen is drawn with the rows it has before the load begins.
    QMetaObject::invokeMethod(this, &OFTabScreenState::loadFirstPage, Qt::QueuedConnection);
}

// start() queues this call, and Qt drops it if the state object is destroyed before the event loop
// gets to it.
void OFTabScreenState::loadFirstPage() {
    ProviderContainer& container = ProviderContainer::instance();
    switch (tab_) {
    case OFTab::home:
        // The week strip loads the first page once it knows its week: a load now would go without it.
        return;
    case OFTab::myTasks:
        spawn(container.read(ofMyTasksProvider).loadInitial());
        return;
    case OFTab::list:
        spawn(container.read(ofOrderListProvider).loadInitial());
        return;
    }
}

void OFTabScreenState::onSearchChanged() {
    if (!searchTimer_) {
        searchTimer_ = std::make_unique<CallbackTimer>([this] { applyFilters(); });
    }
    // Each edit starts the wait afresh: edits at 0, 150 and 300 ms lead to one search at 700 ms.
    searchTimer_->start(std::chrono::milliseconds(kSearchDelayMs));
}

bool OFTabScreenState::isSearchPending() const {
    return searchTimer_ && searchTimer_->isActive();
}

void OFTabScreenState::applyFilters() {
    // The text is sent now, so a pending search would only repeat it: with an edit at 0 ms and
    // filters applied at 150 ms, nothing more runs at 400 ms.
    if (searchTimer_) {
        searchTimer_->stop();
    }
    ProviderContainer& container = ProviderContainer::instance();
    const QString text = searchText();
    const OFFilterDraft& f = filters;
    switch (tab_) {
    case OFTab::home:
        spawn(container.read(widgetPWeekSummaryListProvider)
                  .applyFilters(text, f.orderStatusFilter, f.shipMethodFilter, f.assignedToFilter, f.priorityFilter,
                                f.sortField, f.sortDirection));
        break;
    case OFTab::myTasks:
        spawn(container.read(ofMyTasksProvider)
                  .applyFilters(text, f.orderStatusFilter, f.shipMethodFilter, f.priorityFilter, f.sortField,
                                f.sortDirection));
        break;
    case OFTab::list:
        spawn(container.read(ofOrderListProvider)
                  .applyFilters(text, f.orderStatusFilter, f.shipMethodFilter, f.assignedToFilter, f.priorityFilter,
                                f.sortField, f.sortDirection));
        break;
    }
    // Listeners learn that the query was handed over, not that its rows have arrived.
    emit searchApplied();
}

} // namespace qv
