/*
 * Answers which kind of network connection is up, through one shared checker that is made on first
 * use and that tests can swap. The real checker asks Qt first for reachability and then for the
 * transport medium, so its list holds one kind at most; the fake answers from its own fields.
 */
#include "core/platform/connectivity_check.h"
#include "core/platform/instance_slot.h"

#include <QNetworkInformation>
#include <stdexcept>

namespace qv {

ConnectivityCheck& ConnectivityCheck::instance() {
    auto& check = instanceSlot<ConnectivityCheck>();
    if (!check) {
        check = std::make_shared<SystemConnectivityCheck>();
    }
    return *check;
}

void ConnectivityCheck::setInstanceForTesting(std::shared_ptr<ConnectivityCheck> check) {
    instanceSlot<ConnectivityCheck>() = std::move(check);
}

QCoro::Task<QList<ConnectionKind>> SystemConnectivityCheck::activeKinds() {
    // The instance is null until a backend is loaded, so the load comes before the first use;
    // later calls find it and skip the load.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        throw std::runtime_error("no network information backend");
    }
    const QNetworkInformation* info = QNetworkInformation::instance();
    const auto reach = info->reachability();
    // Only Disconnected ends here; an unknown, local or site reachability still goes on to the
    // medium.
    if (reach == QNetworkInformation::Reachability::Disconnected) {
        co_return {};
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        co_return {ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Ethernet:
        co_return {ConnectionKind::ethernet};
    case QNetworkInformation::TransportMedium::Cellular:
        co_return {ConnectionKind::mobile};
    default:
        co_return {};
    }
}

QCoro::Task<QList<ConnectionKind>> FakeConnectivityCheck::activeKinds() {
    ++calls;
    if (fail) {
        throw std::runtime_error("connectivity check failed");
    }
    // A copy: g++ 12 moves a member named in co_return.
    co_return QList<ConnectionKind>(kinds);
}

} // namespace qv
