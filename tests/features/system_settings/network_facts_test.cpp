/*
 * Checks how a machine's connection type, Wi-Fi name, address and gateway are gathered. The
 * parsers are fed fixed command and file texts first. The reader is then run over fake platform
 * seams and a temporary route file, which the fixture installs before each test and takes out
 * after it. Changing the fakes between two reads shows which source is used first and what each
 * fact falls back on.
 */
#include "core/platform/connectivity_check.h"
#include "core/platform/interface_lister.h"
#include "core/platform/process_runner.h"
#include "core/platform/wifi_name_reader.h"
#include "features/system_settings/data/network_facts.h"
#include "support/run_task.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace qv {

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of NetworkFacts. A
// failed comparison then prints the four facts in readable form.
void PrintTo(const NetworkFacts& facts, std::ostream* os) {
    *os << QStringList{facts.connectionType, facts.wifiName, facts.ipAddress, facts.gateway}.join(" | ").toStdString();
}

namespace {

const QString kNetsh = QStringLiteral("\r\nThere is 1 interface on the system:\r\n\r\n"
                                      "    Name                   : Wi-Fi\r\n"
                                      "    BSSID                  : 00:11:22:33:44:55\r\n"
                                      "    SSID                   : Line 4 Wifi  \r\n"
                                      "    State                  : connected\r\n");

TEST(NetworkFactsParsers, ReadWindowsAndLinuxOutputs) {
    using Parser = std::optional<QString> (*)(const QString&);
    const struct {
        const char* name;
        Parser parse;
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {"netsh, CRLF, BSSID first", wifiNameFromNetsh, kNetsh, "Line 4 Wifi"},
        {"netsh, no leading blanks", wifiNameFromNetsh, "SSID : x\r\n", std::nullopt},
        {"netsh, wired only", wifiNameFromNetsh, "There is no wireless interface on the system.\r\n", std::nullopt},
        {"route, word as gateway", gatewayFromRoutePrint,
         "Active Routes:\r\nNetwork Destination        Netmask          Gateway       Interface  Metric\r\n"
         "          0.0.0.0          0.0.0.0      On-link     10.0.0.9    281\r\n",
         "On-link"},
        {"route, first of two wins", gatewayFromRoutePrint,
         "  0.0.0.0  0.0.0.0  192.168.1.1  192.168.1.20  25\r\n  0.0.0.0  0.0.0.0  10.0.0.1  10.0.0.9  35\r\n",
         "192.168.1.1"},
        {"route, short lines skipped", gatewayFromRoutePrint, "0.0.0.0 0.0.0.0\r\n0.0.0.0\r\n", std::nullopt},
        {"proc, default route", gatewayFromProcNetRoute,
         "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
         "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n"
         "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n",
         "192.168.2.1"},
        {"proc, none", gatewayFromProcNetRoute, "Iface\tDestination\tGateway\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.parse(c.text), c.expected);
    }
}

TEST(NetworkFactsParsers, ConnectionTypePrefersWifiThenEthernet) {
    using K = ConnectionKind;
    // Wi-Fi wins over Ethernet and Ethernet over mobile, whatever else is in the list; an empty
    // list reads as "None".
    const struct {
        QList<K> kinds;
        QString text;
    } cases[] = {{{K::ethernet}, "Ethernet"},
                 {{K::wifi, K::ethernet}, "Wi-Fi"},
                 {{K::mobile, K::ethernet}, "Ethernet"},
                 {{K::mobile}, "Mobile"},
                 {{}, "None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(connectionTypeText(c.kinds), c.text);
    }
}

// The reader over fake seams; each fact falls back on its own.
class NetworkFactsReaderTest : public testing::Test {
protected:
    void SetUp() override {
        ConnectivityCheck::setInstanceForTesting(check);
        ProcessRunner::setInstanceForTesting(runner);
        InterfaceLister::setInstanceForTesting(lister);
        WifiNameReader::setInstanceForTesting(wifi);
        // The open but empty file stands in for the system's route table, so the gateway of the
        // machine running the test can't leak into the results.
        ASSERT_TRUE(noRoutes.open());
        reader.procNetRoutePath = noRoutes.fileName();
    }
    void TearDown() override {
        // The seams are shared by the whole process, so a fake left installed would reach the
        // tests that run later.
        ConnectivityCheck::setInstanceForTesting(nullptr);
        ProcessRunner::setInstanceForTesting(nullptr);
        InterfaceLister::setInstanceForTesting(nullptr);
        WifiNameReader::setInstanceForTesting(nullptr);
    }
    NetworkFacts read() { return test::runTask(reader.read()); }

    std::shared_ptr<FakeConnectivityCheck> check = std::make_shared<FakeConnectivityCheck>();
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    std::shared_ptr<FakeInterfaceLister> lister = std::make_shared<FakeInterfaceLister>();
    std::shared_ptr<FakeWifiNameReader> wifi = std::make_shared<FakeWifiNameReader>();
    QTemporaryFile noRoutes;
    NetworkFactsReader reader;
};

TEST_F(NetworkFactsReaderTest, CommandsFirstThenLinuxSources) {
    check->kinds = {ConnectionKind::wifi};
    runner->outputs["netsh"] = kNetsh;
    runner->outputs["route"] = "  0.0.0.0  0.0.0.0  10.0.0.1  10.0.0.9  35\r\n";
    lister->listed = {{true, {"127.0.0.1"}}, {false, {"fe80::1", "10.0.0.9"}}};
    EXPECT_EQ(read(), (NetworkFacts{"Wi-Fi", "Line 4 Wifi", "10.0.0.9", "10.0.0.1"}));
    EXPECT_EQ(runner->calls, (QList<QStringList>{{"netsh", "wlan", "show", "interfaces"}, {"route", "print", "0.0.0.0"}}));

    // With no command output left, the name has to come from the Wi-Fi reader and the gateway from
    // the route file.
    runner->outputs.clear();
    wifi->name = "Dock 2";
    noRoutes.write("Iface\tDestination\tGateway\neth0\t00000000\t0102A8C0\t0003\n");
    // The reader opens the file by its path, so the buffered text must reach the disk first.
    noRoutes.flush();
    EXPECT_EQ(read(), (NetworkFacts{"Wi-Fi", "Dock 2", "10.0.0.9", "192.168.2.1"}));
}

TEST_F(NetworkFactsReaderTest, EveryFailureFallsBackAlone) {
    check->fail = true;
    wifi->fail = true;
    // A failing check gives "Unknown", whereas a check that works and finds no connection gives
    // "None" below.
    EXPECT_EQ(read(), (NetworkFacts{"Unknown", NetworkFacts::kNone, NetworkFacts::kNone, NetworkFacts::kNone}));
    check->fail = false;
    check->kinds = {};
    wifi->fail = false;
    EXPECT_EQ(read().connectionType, "None");
}

} // namespace
} // namespace qv
