/*
 * Reads the name of the current Wi-Fi network by running iwgetid, through one shared reader that
 * tests can replace. A missing tool, a timeout, a failure status and an empty answer all become
 * nullopt, so callers cannot tell them apart.
 */
#include "core/platform/wifi_name_reader.h"
#include "core/platform/instance_slot.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

namespace qv {

WifiNameReader& WifiNameReader::instance() {
    auto& reader = instanceSlot<WifiNameReader>();
    if (!reader) {
        reader = std::make_shared<SystemWifiNameReader>();
    }
    return *reader;
}

void WifiNameReader::setInstanceForTesting(std::shared_ptr<WifiNameReader> reader) { instanceSlot<WifiNameReader>() = std::move(reader); }

QCoro::Task<std::optional<QString>> SystemWifiNameReader::currentWifiName() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("iwgetid"));
    if (tool.isEmpty()) {
        co_return std::nullopt;
    }
    QProcess process;
    process.setProgram(tool);
    // With -r the tool prints the bare name, without labels to parse.
    process.setArguments({QStringLiteral("-r")});
    auto coProcess = qCoro(process);
    // Up to 2 s for each step, so 4 s in all.
    if (!co_await coProcess.start(QIODevice::ReadOnly, std::chrono::seconds(2)) ||
        !co_await coProcess.waitForFinished(std::chrono::seconds(2))) {
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        co_return std::nullopt;
    }
    // Drops the closing line break: "Home\n" gives "Home".
    const QString name = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    co_return name.isEmpty() ? std::nullopt : std::optional(name);
}

QCoro::Task<std::optional<QString>> FakeWifiNameReader::currentWifiName() {
    // Throws, whereas the real reader answers nullopt when its tool fails.
    if (fail) {
        throw std::runtime_error("network information unavailable");
    }
    // A copy: g++ 12 moves a member named in co_return.
    co_return std::optional<QString>(name);
}

} // namespace qv
