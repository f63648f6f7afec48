/*
 * Keeps the client being edited as notifier state and applies the form's changes to it. An edit
 * copies the list concerned, lets a small helper change the copy, and publishes a new state just
 * when the change was accepted, so a refused edit notifies nobody. The same helpers serve contacts
 * and addresses, which keeps their default rules alike. Nothing leaves the form until save() hands
 * the whole state to the facade.
 */
#include "features/manage_clients/providers/client_form.h"

#include "features/manage_clients/data/manage_clients_service.h"

#include <algorithm>

namespace qv {

namespace {

template <typename Entry> bool hasDefault(const QList<Entry>& list) {
    return std::any_of(list.begin(), list.end(), [](const Entry& e) { return e.isDefault; });
}

// A non-empty list without a default gets its first entry as the default.
template <typename Entry> QList<Entry> withDefault(QList<Entry> list) {
    if (!list.isEmpty() && !hasDefault(list)) {
        list[0].isDefault = true;
    }
    return list;
}

// The flag that comes with the entry is overwritten: the first entry becomes the default and later
// ones do not. It must be set before the append, while isEmpty() still describes the old list.
template <typename Entry> bool appended(QList<Entry>& list, Entry entry) {
    entry.isDefault = list.isEmpty();
    list.append(std::move(entry));
    return true;
}

template <typename Entry> bool replaced(QList<Entry>& list, qsizetype position, Entry entry) {
    if (position < 0 || position >= list.size()) {
        return false;
    }
    // A new default takes the flag from the others. This happens before the entry is stored, or
    // its own flag would be cleared too.
    if (entry.isDefault) {
        for (Entry& other : list) {
            other.isDefault = false;
        }
    }
    list[position] = std::move(entry);
    return true;
}

template <typename Entry> bool removed(QList<Entry>& list, qsizetype position) {
    if (position < 0 || position >= list.size()) {
        return false;
    }
    list.removeAt(position);
    // If the default was removed, the first remaining entry takes over: from A (default) and B,
    // removing position 0 leaves B as the default. A list that becomes empty stays without one.
    list = withDefault(std::move(list));
    return true;
}

} // namespace

ClientForm::ClientForm(std::shared_ptr<IManageClientsService> service)
    : Notifier<ClientModel>(ClientModel::empty())
    , facade_(service ? std::move(service) : std::make_shared<ManageClientsService>()) {}

void ClientForm::load(ClientModel client) {
    client.addresses = withDefault(std::move(client.addresses));
    client.contacts = withDefault(std::move(client.contacts));
    setState(std::move(client));
}

void ClientForm::addContact(ClientContactModel contact) {
    QList<ClientContactModel> contacts = state().contacts;
    // At the limit the contact is dropped without a word to the caller, and the state does not
    // change.
    if (contacts.size() >= kMostContacts) {
        return;
    }
    appended(contacts, std::move(contact));
    setState(state().copyWith({.contacts = std::move(contacts)}));
}

void ClientForm::updateContact(qsizetype position, ClientContactModel contact) {
    QList<ClientContactModel> contacts = state().contacts;
    if (replaced(contacts, position, std::move(contact))) {
        setState(state().copyWith({.contacts = std::move(contacts)}));
    }
}

void ClientForm::removeContact(qsizetype position) {
    QList<ClientContactModel> contacts = state().contacts;
    if (removed(contacts, position)) {
        setState(state().copyWith({.contacts = std::move(contacts)}));
    }
}

void ClientForm::addAddress(ClientAddressModel address) {
    QList<ClientAddressModel> addresses = state().addresses;
    // The label is compared before the address is moved into the list below. A label already in
    // use refuses the address just as a full list does.
    const bool labelUsed = std::any_of(addresses.begin(), addresses.end(), [&](const ClientAddressModel& a) {
        return a.addressLabelTypeId == address.addressLabelTypeId;
    });
    if (addresses.size() >= kMostAddresses || labelUsed) {
        return;
    }
    appended(addresses, std::move(address));
    setState(state().copyWith({.addresses = std::move(addresses)}));
}

void ClientForm::updateAddress(qsizetype position, ClientAddressModel address) {
    QList<ClientAddressModel> addresses = state().addresses;
    if (replaced(addresses, position, std::move(address))) {
        setState(state().copyWith({.addresses = std::move(addresses)}));
    }
}

void ClientForm::removeAddress(qsizetype position) {
    QList<ClientAddressModel> addresses = state().addresses;
    if (removed(addresses, position)) {
        setState(state().copyWith({.addresses = std::move(addresses)}));
    }
}

QList<AddressLabelType> ClientForm::availableAddressLabels() const {
    QList<AddressLabelType> free;
    for (const AddressLabelType label : AddressLabelType::values()) {
        // An address counts as using a label when the ids match, the same test that addAddress()
        // makes.
        const bool used = std::any_of(state().addresses.begin(), state().addresses.end(),
                                      [&](const ClientAddressModel& a) { return a.addressLabelTypeId == label.id(); });
        if (!used) {
            free.append(label);
        }
    }
    return free;
}

void ClientForm::updateName(const Names& names) {
    // Names left unset in the argument keep their present value, so one field can be changed by
    // itself.
    setState(state().copyWith(
        {.companyName = names.companyName, .firstName = names.firstName, .lastName = names.lastName}));
}

void ClientForm::updateClientType(qint64 clientTypeId) {
    // QString() is a set value, an empty name, so it overwrites; leaving these fields out would
    // keep the old names.
    setState(state().copyWith(
        {.clientTypeId = clientTypeId, .companyName = QString(), .firstName = QString(), .lastName = QString()}));
}

// The state is not changed here, so the edits are still there if the save fails. The caller has to
// look at the result.
QCoro::Task<ApiResult> ClientForm::save() { return facade_.saveClient(state()); }

} // namespace qv
