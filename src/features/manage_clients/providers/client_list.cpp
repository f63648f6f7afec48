/*
 * Loads the client register page by page and takes deleted clients out of the loaded rows. The
 * search text and type filter live in the state beside the items, so loadMore() goes on with the
 * same question that loadInitial() asked. Both travel through the paginated base as JSON text,
 * which fetch() takes apart again for the facade. Two flags keep the list's own start and the
 * screen's first request from loading the same page twice.
 */
#include "features/manage_clients/providers/client_list.h"

#include "features/manage_clients/data/manage_clients_service.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace qv {

ClientPaginatedState ClientPaginatedState::loading(QString searchKey, qint64 clientTypeFilter) {
    ClientPaginatedState state;
    state.searchKey = std::move(searchKey);
    state.clientTypeFilter = clientTypeFilter;
    return state;
}

ClientPaginatedState ClientPaginatedState::copyWith(const Changes& changes) const {
    ClientPaginatedState copy;
    // The base copy fills just the base part of the object, so the fields of this class are
    // carried over by hand. A field added to the class is lost on every copy unless it is added
    // here as well.
    static_cast<PaginatedState<ClientModel>&>(copy) = PaginatedState<ClientModel>::copyWith(changes);
    copy.searchKey = searchKey;
    copy.clientTypeFilter = clientTypeFilter;
    copy.totalCount = 0;
    return copy;
}

ClientList::ClientList(std::shared_ptr<IManageClientsService> service)
    : PaginatedListNotifier<ClientModel, ClientPaginatedState>(kPageSize,
                                                               ManageClientsService::kListProcedure)
    , facade_(service ? std::move(service) : std::make_shared<ManageClientsService>()) {}

void ClientList::build() {
    // Queued, so a caller that asks right away with its own search comes first; loadStarted_ is
    // then set and this start is skipped.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!loadStarted_) {
                spawn(loadInitial());
                // Must come after loadInitial(), which uses up this flag as it is called. Set
                // earlier, the flag would make the start count as already served and no request
                // would go out.
                startServesNextAsk_ = true;
            }
        },
        Qt::QueuedConnection);
}

// The key names have to match those that fetch() reads.
QString ClientList::filterText(const QString& searchKey, qint64 clientTypeFilter) {
    ordered_json filter;
    filter["searchKey"] = searchKey.toStdString();
    filter["clientTypeId"] = clientTypeFilter;
    return json::writeCompactText(filter);
}

QCoro::Task<> ClientList::loadInitial(QString searchKey, qint64 clientTypeFilter) {
    // The same first page asked for again while it is on its way is the same need: it is sent once. The
    // list's own start is what the screen that opened on it asks for first, whether it has come back yet
    // or not.
    const bool servedByStart =
        std::exchange(startServesNextAsk_, false) && searchKey.isEmpty() && clientTypeFilter == 0;
    if (servedByStart || (loadStarted_ && list().isLoading && list().searchKey == searchKey &&
                          list().clientTypeFilter == clientTypeFilter)) {
        // The task is finished at once: awaiting it does not wait for the running load, whose
        // result arrives through the state.
        return []() -> QCoro::Task<> { co_return; }();
    }
    loadStarted_ = true;
    // initialState() reads these before the base's first suspension.
    pendingSearch_ = searchKey;
    pendingFilter_ = clientTypeFilter;
    return PaginatedListNotifier::loadInitial(filterText(searchKey, clientTypeFilter));
}

QCoro::Task<> ClientList::loadMore() {
    // Uses the filter of the loaded rows, so text typed but not yet searched for cannot mix two
    // searches in one list.
    return PaginatedListNotifier::loadMore(filterText(list().searchKey, list().clientTypeFilter));
}

ClientPaginatedState ClientList::initialState() const { return ClientPaginatedState::loading(pendingSearch_, pendingFilter_); }

QCoro::Task<ApiResult> ClientList::fetch(QString jsonText) {
    const ordered_json params = json::parse(jsonText);
    return facade_.getClientList(static_cast<int>(json::toInt(params, "clientTypeId")),
                                 static_cast<int>(json::toInt(params, "paging_page")),
                                 json::toText(params, "searchKey"));
}

QCoro::Task<bool> ClientList::deleteClient(qint64 id) {
    // The list may be destroyed during the request. The delete still counts as done then, and just
    // the update of the rows is skipped.
    QPointer<ClientList> self(this);
    const ApiResult reply = co_await facade_.deleteClient(id);
    if (reply.bresp.status != 1) {
        co_return false;
    }
    if (self) {
        // Changes a copy and publishes it as a new state, so watchers are told and the remaining
        // rows need no new request.
        QList<ClientModel> kept = self->list().items;
        kept.removeIf([id](const ClientModel& client) { return client.id == id; });
        self->set(std::make_shared<ClientPaginatedState>(self->list().copyWith({.items = std::move(kept)})));
    }
    co_return true;
}

} // namespace qv
