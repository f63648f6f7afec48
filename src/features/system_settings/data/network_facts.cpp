/*
 * Collects the connection type, Wi-Fi name, IPv4 address and gateway as texts ready to show. The
 * parsers are plain functions from command output or a route table to an optional value, so
 * finding nothing is an ordinary result. read() awaits its sources one at a time, tries a second
 * one when the first gave no Wi-Fi name or gateway, and turns what is still missing into the dash.
 */
#include "features/system_settings/data/network_facts.h"

#include "core/platform/interface_lister.h"
#include "core/platform/process_runner.h"
#include "core/platform/wifi_name_reader.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

namespace qv {

namespace {

// A run of blanks counts as one separator and the line's ends are trimmed, so column padding and a
// trailing carriage return do not shift the field indexes.
QStringList fieldsOf(const QString& line) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// An absent value and an empty text both become the dash.
QString orNone(const std::optional<QString>& value) {
    return value && !value->isEmpty() ? *value : NetworkFacts::kNone;
}

} // namespace

// The order within the list does not matter: ethernet followed by wifi still gives "Wi-Fi".
QString connectionTypeText(const QList<ConnectionKind>& kinds) {
    if (kinds.contains(ConnectionKind::wifi)) {
        return QStringLiteral("Wi-Fi");
    }
    if (kinds.contains(ConnectionKind::ethernet)) {
        return QStringLiteral("Ethernet");
    }
    if (kinds.contains(ConnectionKind::mobile)) {
        return QStringLiteral("Mobile");
    }
    return QStringLiteral("None");
}

std::optional<QString> wifiNameFromNetsh(const QString& output) {
    // The multiline option lets ^ and $ match at each line; without it the pattern could match
    // only at the start of the whole output.
    static const QRegularExpression ssid(QStringLiteral("^\\s+SSID\\s+:\\s+(.+)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = ssid.match(output);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Qt's "." also takes the carriage return of a CRLF line, which the trim removes.
    const QString name = match.captured(1).trimmed();
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<QString> gatewayFromRoutePrint(const QString& output) {
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = fieldsOf(line);
        if (fields.size() >= 3 && fields[0] == QLatin1String("0.0.0.0") && fields[1] == QLatin1String("0.0.0.0")) {
            return fields[2];
        }
    }
    return std::nullopt;
}

std::optional<QString> gatewayFromProcNetRoute(const QString& table) {
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        const QStringList fields = fieldsOf(line);
        // The heading line drops out here as well, since its second field is a word and not eight
        // zeros.
        if (fields.size() < 3 || fields[1] != QLatin1String("00000000")) {
            continue;
        }
        bool ok = false;
        // "0101A8C0" becomes 0x0101A8C0, whose bytes from the lowest up are C0, A8, 01 and 01:
        // 192.168.1.1.
        const quint32 raw = fields[2].toUInt(&ok, 16);
        if (!ok) {
            continue;
        }
        // The kernel writes the address in memory order: the lowest byte is the first octet.
        return QStringLiteral("%1.%2.%3.%4")
            .arg(raw & 0xFF)
            .arg((raw >> 8) & 0xFF)
            .arg((raw >> 16) & 0xFF)
            .arg((raw >> 24) & 0xFF);
    }
    return std::nullopt;
}

// Tasks and their arguments are made before each co_await: g++ 12 mishandles temporaries in it.
QCoro::Task<NetworkFacts> NetworkFactsReader::read() const {
    NetworkFacts facts;
    try {
        auto checking = ConnectivityCheck::instance().activeKinds();
        const QList<ConnectionKind> kinds = co_await std::move(checking);
        facts.connectionType = connectionTypeText(kinds);
    } catch (const std::exception&) {
        // A check that throws gives "Unknown", which stays distinct from the "None" of a check
        // that found no known kind.
        facts.connectionType = QStringLiteral("Unknown");
    }

    std::optional<QString> wifi;
    {
        auto netsh = ProcessRunner::instance().run(QStringLiteral("netsh"),
                                                   {QStringLiteral("wlan"), QStringLiteral("show"),
                                                    QStringLiteral("interfaces")});
        const std::optional<QString> output = co_await std::move(netsh);
        if (output) {
            wifi = wifiNameFromNetsh(*output);
        }
    }
    // Reached without a name both when netsh gave no output and when its output had no SSID line.
    if (!wifi) {
        try {
            auto reading = WifiNameReader::instance().currentWifiName();
            wifi = co_await std::move(reading);
        } catch (const std::exception&) {
            wifi.reset();
        }
    }
    facts.wifiName = orNone(wifi);

    facts.ipAddress = orNone(deviceinfo::firstUsableIpv4(InterfaceLister::instance().interfaces()));

    std::optional<QString> gateway;
    {
        auto route = ProcessRunner::instance().run(QStringLiteral("route"),
                                                   {QStringLiteral("print"), QStringLiteral("0.0.0.0")});
        const std::optional<QString> output = co_await std::move(route);
        if (output) {
            gateway = gatewayFromRoutePrint(*output);
        }
    }
    // The table is read only when route gave no gateway; a file that cannot be opened leaves the
    // dash.
    if (!gateway) {
        QFile file(procNetRoutePath);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            gateway = gatewayFromProcNetRoute(QString::fromLatin1(file.readAll()));
        }
    }
    facts.gateway = orNone(gateway);
    co_return facts;
}

} // namespace qv
