#pragma once

#include "core/platform/connectivity_check.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qv {

// What the networking panel shows of the machine's connection; "—" stands for no value.
struct NetworkFacts {
    static inline const QString kNone = QString::fromUtf8("\u2014");
    QString connectionType = kNone;
    QString wifiName = kNone;
    QString ipAddress = kNone;
    QString gateway = kNone;
    bool operator==(const NetworkFacts&) const = default;
};

// "Wi-Fi", "Ethernet", "Mobile" or "None", in that order of preference.
QString connectionTypeText(const QList<ConnectionKind>& kinds);
// The SSID of `netsh wlan show interfaces`: the first line of leading blanks, "SSID", blanks, ":",
// blanks and the name (a BSSID line does not count).
std::optional<QString> wifiNameFromNetsh(const QString& output);
// The gateway of the first default route of `route print 0.0.0.0`: the third field of the first
// line whose first two fields are 0.0.0.0.
std::optional<QString> gatewayFromRoutePrint(const QString& output);
// The gateway of the first default route in /proc/net/route, whose fields are little-endian hex.
std::optional<QString> gatewayFromProcNetRoute(const QString& table);

// Reads the facts one after another, each falling back on its own: the connectivity check, netsh
// (else the Wi-Fi name reader), the interface list, route (else /proc/net/route).
class NetworkFactsReader {
public:
    QString procNetRoutePath = QStringLiteral("/proc/net/route");
    QCoro::Task<NetworkFacts> read() const;
};

} // namespace qv
