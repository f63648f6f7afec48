#pragma once

#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/manage_clients/data/imanage_clients_service.h"
#include "features/manage_clients/data/manage_clients_facade.h"
#include "features/manage_clients/model/client_model.h"

#include <QCoroTask>
#include <memory>

namespace qv {

// The loaded client rows with the search and kind filter they were loaded for. The client list does
// not count its rows: totalCount stays 0.
struct ClientPaginatedState : PaginatedState<ClientModel> {
    QString searchKey;
    qint64 clientTypeFilter = 0; // 0 all, 1 companies, 2 persons

    static ClientPaginatedState loading(QString searchKey = {}, qint64 clientTypeFilter = 0);
    // Keeps searchKey and clientTypeFilter; the error is cleared unless given.
    ClientPaginatedState copyWith(const Changes& changes) const;
};

// The paged, searchable client register. Only the latest loadInitial may change the list: a reply of
// an older search, first page or further page, is dropped. A loadInitial for the search already on
// its way joins it.
class ClientList : public PaginatedListNotifier<ClientModel, ClientPaginatedState> {
public:
    static constexpr int kPageSize = ManageClientsFacade::kPageSize;

    // Without a service, one of its own over the application's gateway.
    explicit ClientList(std::shared_ptr<IManageClientsService> service = {});

    // Starts the default load (no search, every kind) on the next event-loop turn, unless a screen has
    // started a load by then; the next ask for the default list is that load, back or on its way.
    void build();
    QCoro::Task<> loadInitial(QString searchKey = {}, qint64 clientTypeFilter = 0);
    QCoro::Task<> loadMore();
    // True when the back end deleted the client; its rows then leave the list that is current.
    QCoro::Task<bool> deleteClient(qint64 id);

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;
    ClientPaginatedState initialState() const override;

private:
    static QString filterText(const QString& searchKey, qint64 clientTypeFilter);

    ManageClientsFacade facade_;
    QString pendingSearch_;
    qint64 pendingFilter_ = 0;
    bool loadStarted_ = false;
    bool startServesNextAsk_ = false; // the list's own start stands for the next ask of the default list
};

// Ends when no screen watches it; every new one starts with a default load.
inline const Provider<ClientList> clientListProvider{"clientListProvider",
                                                     [](ProviderContainer&) {
                                                         auto list = std::make_shared<ClientList>();
                                                         list->build();
                                                         return list;
                                                     },
                                                     Lifetime::AutoDispose};

} // namespace qv
