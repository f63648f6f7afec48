#pragma once

#include "core/models/bar_code_scan_result_model.h"
#include "core/state/notifier.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qv {

// An error answer of the scanner service itself (as opposed to no service at all).
struct ScannerPlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The hardware scanner service's four channels: the method channel
// "app.channel.method/barcodemanager" ("checkCompatibility", "startTrigger", "stopTrigger") and the
// event channels "app.channel.event.barcode_listener" (scans), "…barcode_start_listener" and
// "…barcode_stop_listener" (trigger pressed and released). The service itself is not part of the client.
class BarcodeScannerPlatform {
public:
    // Ends a listening when it goes.
    class Subscription {
    public:
        virtual ~Subscription() = default;
    };
    using EventHandler = std::function<void(const QString& event)>;

    virtual ~BarcodeScannerPlatform() = default;

    // The service's answer; throws when there is no service to ask.
    virtual QCoro::Task<QString> checkCompatibility() = 0;
    virtual QCoro::Task<> startTrigger() = 0;
    virtual QCoro::Task<> stopTrigger() = 0;
    // The scan channel delivers to the most recent subscription only.
    virtual std::unique_ptr<Subscription> listenScans(EventHandler handler) = 0;
    virtual std::unique_ptr<Subscription> listenTriggerStart(EventHandler handler) = 0;
    virtual std::unique_ptr<Subscription> listenTriggerStop(EventHandler handler) = 0;

    static BarcodeScannerPlatform& instance();
    static void setInstanceForTesting(std::shared_ptr<BarcodeScannerPlatform> platform);
};

// No scanner service answers on a PC: every call fails as a missing plug-in, listening gets nothing.
class NoBarcodeScannerPlatform : public BarcodeScannerPlatform {
public:
    QCoro::Task<QString> checkCompatibility() override;
    QCoro::Task<> startTrigger() override;
    QCoro::Task<> stopTrigger() override;
    std::unique_ptr<Subscription> listenScans(EventHandler handler) override;
    std::unique_ptr<Subscription> listenTriggerStart(EventHandler handler) override;
    std::unique_ptr<Subscription> listenTriggerStop(EventHandler handler) override;
};

// A scanner that tests drive: answers, trigger calls and events on demand.
class FakeBarcodeScannerPlatform : public BarcodeScannerPlatform {
public:
    std::optional<QString> compatibility = QStringLiteral("SUPPORTED"); // nullopt: no service
    int startTriggers = 0;
    int stopTriggers = 0;
    // Runs at each trigger call; it may throw what the service would.
    std::function<void()> onTrigger;

    QCoro::Task<QString> checkCompatibility() override;
    QCoro::Task<> startTrigger() override;
    QCoro::Task<> stopTrigger() override;
    std::unique_ptr<Subscription> listenScans(EventHandler handler) override;
    std::unique_ptr<Subscription> listenTriggerStart(EventHandler handler) override;
    std::unique_ptr<Subscription> listenTriggerStop(EventHandler handler) override;

    void emitScan(const QString& event);
    void pressTrigger();
    void releaseTrigger();
    bool hasScanListener() const;

private:
    // One event channel: the most recent listener receives.
    struct Slot {
        EventHandler handler;
        quint64 generation = 0;
    };
    static std::unique_ptr<Subscription> listenOn(const std::shared_ptr<Slot>& slot, EventHandler handler);
    std::shared_ptr<Slot> scans_ = std::make_shared<Slot>();
    std::shared_ptr<Slot> starts_ = std::make_shared<Slot>();
    std::shared_ptr<Slot> stops_ = std::make_shared<Slot>();
};

// Whether a supported scanner is present: the service's answer ("SUPPORTED" when it is), or
// "Error: " and the reason. Never throws.
QCoro::Task<QString> isDataLogicDevice();

// A scan event ({"code": symbology, "text": Base64 of the UTF-8 content}) as a reading; the content in
// lower case. Throws JsonReadError when the event does not read, its text is not Base64 or the
// bytes are not UTF-8.
BarCodeScanResultModel decodeScanEvent(const QString& event);

// App-wide: a scan is in progress; scan events are passed on.
Notifier<bool>& isBarCodeButtonPressed();
Notifier<bool>& isBarCodeListenerEnabled();

} // namespace qv
