/*
 * Lists the machine's network interfaces through one shared lister, made on first use unless tests
 * installed another. The real one reduces each interface to a loopback flag and its addresses as
 * text.
 */
#include "core/platform/interface_lister.h"
#include "core/platform/instance_slot.h"

#include <QNetworkInterface>

namespace qv {

InterfaceLister& InterfaceLister::instance() {
    auto& lister = instanceSlot<InterfaceLister>();
    if (!lister) {
        lister = std::make_shared<SystemInterfaceLister>();
    }
    return *lister;
}

void InterfaceLister::setInstanceForTesting(std::shared_ptr<InterfaceLister> lister) {
    instanceSlot<InterfaceLister>() = std::move(lister);
}

QList<deviceinfo::InterfaceAddresses> SystemInterfaceLister::interfaces() {
    QList<deviceinfo::InterfaceAddresses> listed;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        deviceinfo::InterfaceAddresses entry;
        entry.isLoopback = nic.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& address : nic.addressEntries()) {
            // Link-local addresses (169.254.x.x, fe80::) have meaning only on their own link.
            if (!address.ip().isLinkLocal()) {
                entry.addresses.append(address.ip().toString());
            }
        }
        // Added even when no address was kept, so its address list may be empty.
        listed.append(entry);
    }
    return listed;
}

} // namespace qv
