#include "hub_test_support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qv {
namespace {

using namespace std::chrono_literals;

// A real JavaScript hub client against the stand-in's presence hub, so our two ends of the protocol
// cannot drift apart together. Certificate checks stay on: node trusts the stand-in's CA only.
const char* kScript = R"JS(
const signalR = require("@microsoft/signalr");
const url = process.argv[2];
const connection = new signalR.HubConnectionBuilder()
  .withUrl(url, { transport: signalR.HttpTransportType.WebSockets })
  .configureLogging(signalR.LogLevel.Warning)
  .build();
const timer = setTimeout(() => { console.log("TIMEOUT"); process.exit(2); }, 20000);
connection.on("onPresenceList", async (list) => {
  console.log("LIST " + JSON.stringify(list));
  clearTimeout(timer);
  await connection.stop();
  process.exit(0);
});
connection.start()
  .then(() => connection.invoke("RegisterDeviceEx", "Windows", "PC-7", "Microsoft", "10.0.0.5", "1.0.3.0", "dev-1", "{}"))
  .then(() => console.log("INVOKED"))
  .catch((e) => { console.log("ERROR " + e); process.exit(1); });
)JS";

class StandinHubConformanceTest : public test::HubTest {};

TEST_F(StandinHubConformanceTest, RealJavaScriptClientTalksToTheStandinHub) {
    const QString node = QStandardPaths::findExecutable("node");
    const QString npm = QStandardPaths::findExecutable("npm");
    if (node.isEmpty() || npm.isEmpty()) {
        GTEST_SKIP()
            << "Node.js or npm is not installed: the hub conformance check against the JavaScript client "
               "cannot run";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess install;
    install.setWorkingDirectory(folder.path());
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Blocking this thread is fine here, as the hub has nothing to answer yet. Later, while the
    // script runs, it must not be blocked.
    install.start(npm, {"install", "--no-audit", "--no-fund", "--silent", "@microsoft/signalr@8"});
    ASSERT_TRUE(install.waitForFinished(180000)) << "npm install did not finish within 3 minutes";
    ASSERT_EQ(install.exitCode(), 0) << "npm install of @microsoft/signalr failed:\n"
                                     << install.readAll().toStdString();

    // The script has to lie in the folder of the installation, because require looks for
    // node_modules from the script's own folder upwards.
    QFile script(folder.filePath("conformance.js"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kScript);
    script.close();

    // Set before node starts, so the list is sent on the very first call; the script exits
    // successfully only when it arrives.
    presenceHub().setReaction("RegisterDeviceEx", [](standin::StandinHubClient& client, const auto&) {
        client.invoke("onPresenceList", {ordered_json::array({{{"connectionId", client.connectionId()}}})});
    });
    QProcess run;
    run.setWorkingDirectory(folder.path());
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Begins with the system's environment, since setting a process environment replaces the
    // inherited one, including PATH.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NODE_EXTRA_CA_CERTS", backend->caCertificatePath());
    run.setProcessEnvironment(env);
    // The script's own timer ends it after 20 s with exit code 2 and "TIMEOUT" in the output,
    // ahead of the 30 s limit below, so a hanging exchange normally leaves a readable reason.
    run.start(node, {script.fileName(), hubUrl("/RUKWS/hubs/presence")});
    // The stand-in runs on this thread, so the event loop keeps turning while node works.
    ASSERT_TRUE(test::waitUntil([&] { return run.state() == QProcess::NotRunning; }, 30s))
        << "node did not finish";
    const QString output = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // Only the list is looked for. "INVOKED" may be missing, as the handler of the list can end
    // the process before the call's completion is printed.
    EXPECT_TRUE(output.contains("LIST [{\"connectionId\":")) << output.toStdString();

    const auto calls = presenceHub().invocations();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).target, "RegisterDeviceEx");
    EXPECT_EQ(calls.at(0).arguments.size(), 7u);
    // A single handshake shows that the client got through at the first attempt.
    EXPECT_EQ(presenceHub().handshakeCount(), 1);
}

} // namespace
} // namespace qv
