#pragma once

// The reactive state container screens watch.
//
// A feature declares its provider once, in its provider header:
//
//     class ClientList : public qv::AsyncNotifier<ClientPaginatedState> {
//     public:
//         explicit ClientList(std::shared_ptr<ManageClientsFacade> facade);
//     protected:
//         QCoro::Task<ClientPaginatedState> build() override;
//     };
//
//     inline const qv::Provider<ClientList> clientListProvider{
//         "clientListProvider",
//         [](qv::ProviderContainer& c) { return std::make_shared<ClientList>(c.read(facadeProvider)); },
//         qv::Lifetime::AutoDispose};
//
//     // One provider per id: roomProvider(id).
//     inline const qv::Family<EmRoom, qint64> roomProvider{
//         "roomProvider", [](qv::ProviderContainer& c, qint64 id) { ... }, qv::Lifetime::AutoDispose};
//
// A widget watches it through a handle it owns, so the subscription ends with the screen:
//
//     class ClientsList : public QWidget {
//     public:
//         explicit ClientsList(QWidget* parent = nullptr)
//             : QWidget(parent)
//             , clients_(qv::ProviderContainer::instance(), clientListProvider, this, [this] { render(); }) {
//             render();
//         }
//     private:
//         void render() { const auto& state = clients_->state(); ... }
//         qv::Watch<ClientList> clients_;
//     };
//
// One-off actions read without watching:
// `qv::ProviderContainer::instance().read(clientListProvider).refresh();` and
// `invalidate(clientListProvider)` makes the next reader start afresh. A factory that needs another provider
// for its whole life keeps a Watch on it rather than a reference from read().

#include "core/state/async_notifier.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/select.h"
#include "core/state/watch.h"
