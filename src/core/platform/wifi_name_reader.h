#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// The name of the Wi-Fi network the machine is on, if any. Wired or no network gives nullopt.
class WifiNameReader {
public:
    virtual ~WifiNameReader() = default;
    virtual QCoro::Task<std::optional<QString>> currentWifiName() = 0;

    // The process-wide reader: made at first use and kept, as endpoint switching expects.
    static WifiNameReader& instance();
    // Tests replace it; nullptr restores the real one.
    static void setInstanceForTesting(std::shared_ptr<WifiNameReader> reader);
};

// Asks the wireless tools of the system (iwgetid). Where they are missing, or no Wi-Fi is up, the
// answer is nullopt.
class SystemWifiNameReader : public WifiNameReader {
public:
    QCoro::Task<std::optional<QString>> currentWifiName() override;
};

// A reader that answers what it is told, for tests.
class FakeWifiNameReader : public WifiNameReader {
public:
    std::optional<QString> name;
    bool fail = false;
    QCoro::Task<std::optional<QString>> currentWifiName() override;
};

} // namespace qv
