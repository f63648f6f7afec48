#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/manage_clients/data/imanage_clients_service.h"
#include "features/manage_clients/data/manage_clients_facade.h"
#include "features/manage_clients/model/address_label_type.h"
#include "features/manage_clients/model/client_model.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace qv {

// The client being added or edited. Keeps the limits (2 contacts, 3 addresses, one address per
// label when adding) and exactly one default in each non-empty list after loads and removals.
// Positions outside the lists change nothing.
class ClientForm : public Notifier<ClientModel> {
public:
    static constexpr int kMostContacts = 2;
    static constexpr int kMostAddresses = 3;

    // Without a service, one of its own over the application's gateway.
    explicit ClientForm(std::shared_ptr<IManageClientsService> service = {});

    void load(ClientModel client);
    void addContact(ClientContactModel contact);
    void updateContact(qsizetype position, ClientContactModel contact);
    void removeContact(qsizetype position);
    void addAddress(ClientAddressModel address);
    void updateAddress(qsizetype position, ClientAddressModel address);
    void removeAddress(qsizetype position);
    // The label types no address uses, in their own order.
    QList<AddressLabelType> availableAddressLabels() const;
    struct Names {
        std::optional<QString> companyName;
        std::optional<QString> firstName;
        std::optional<QString> lastName;
    };
    void updateName(const Names& names);
    // Clears every name: names of one kind do not carry over to the other.
    void updateClientType(qint64 clientTypeId);
    QCoro::Task<ApiResult> save();

private:
    ManageClientsFacade facade_;
};

// Kept alive: the edits outlive the form screen until the next load.
inline const Provider<ClientForm> clientFormProvider{
    "clientFormProvider", [](ProviderContainer&) { return std::make_shared<ClientForm>(); }, Lifetime::KeepAlive};

} // namespace qv
