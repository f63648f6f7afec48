/*
 * Keeps the process-wide scanner service in one replaceable slot and supplies two services for it:
 * a stand-by for a machine that has none, and one that tests drive. isDataLogicDevice asks
 * whichever is installed and turns a failure into text. The test service calls the latest listener
 * of a channel directly, within the emitting call, and a listening lasts as long as its
 * subscription object. Separately, decodeScanEvent turns the JSON of a scan into a reading.
 */
#include "core/platform/barcode_scanner.h"

#include "core/json/json.h"

#include <QStringDecoder>

#include <stdexcept>

namespace qv {

namespace {

std::shared_ptr<BarcodeScannerPlatform>& platformSlot() {
    static std::shared_ptr<BarcodeScannerPlatform> platform;
    return platform;
}

struct NoSubscription : BarcodeScannerPlatform::Subscription {};

const char* const kNoService = "No implementation found for method checkCompatibility on channel "
                               "app.channel.method/barcodemanager";

} // namespace

BarcodeScannerPlatform& BarcodeScannerPlatform::instance() {
    auto& slot = platformSlot();
    if (!slot) {
        slot = std::make_shared<NoBarcodeScannerPlatform>();
    }
    return *slot;
}

// Passing nullptr empties the slot, so the next instance() call makes a NoBarcodeScannerPlatform
// again. The slot gives up its share of the previous platform here, so a reference from instance()
// does not keep that one alive.
void BarcodeScannerPlatform::setInstanceForTesting(std::shared_ptr<BarcodeScannerPlatform> platform) {
    platformSlot() = std::move(platform);
}

QCoro::Task<QString> NoBarcodeScannerPlatform::checkCompatibility() {
    throw std::runtime_error(kNoService);
    // Never reached, but it makes the function a coroutine: the error is kept in the task and
    // thrown at co_await, not at the call.
    co_return QString();
}

QCoro::Task<> NoBarcodeScannerPlatform::startTrigger() { co_return; }

QCoro::Task<> NoBarcodeScannerPlatform::stopTrigger() { co_return; }

std::unique_ptr<BarcodeScannerPlatform::Subscription> NoBarcodeScannerPlatform::listenScans(EventHandler) {
    return std::make_unique<NoSubscription>();
}

std::unique_ptr<BarcodeScannerPlatform::Subscription> NoBarcodeScannerPlatform::listenTriggerStart(EventHandler) {
    return std::make_unique<NoSubscription>();
}

std::unique_ptr<BarcodeScannerPlatform::Subscription> NoBarcodeScannerPlatform::listenTriggerStop(EventHandler) {
    return std::make_unique<NoSubscription>();
}

namespace {

// Ends the listening unless a newer listener has replaced it meanwhile.
class FakeSubscription : public BarcodeScannerPlatform::Subscription {
public:
    explicit FakeSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~FakeSubscription() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

} // namespace

QCoro::Task<QString> FakeBarcodeScannerPlatform::checkCompatibility() {
    if (!compatibility) {
        throw std::runtime_error(kNoService);
    }
    // A copy: QCoro moves from a member named in co_return.
    co_return QString(*compatibility);
}

QCoro::Task<> FakeBarcodeScannerPlatform::startTrigger() {
    // Counted before onTrigger runs, so a call that onTrigger makes fail still counts.
    ++startTriggers;
    if (onTrigger) {
        onTrigger();
    }
    co_return;
}

QCoro::Task<> FakeBarcodeScannerPlatform::stopTrigger() {
    ++stopTriggers;
    if (onTrigger) {
        onTrigger();
    }
    co_return;
}

std::unique_ptr<BarcodeScannerPlatform::Subscription>
FakeBarcodeScannerPlatform::listenOn(const std::shared_ptr<Slot>& slot, EventHandler handler) {
    slot->handler = std::move(handler);
    // The number tells a subscription whether it is still the latest. With listeners 1 and 2,
    // destroying subscription 1 finds generation 2 and leaves the handler alone; destroying 2
    // clears it. The weak pointer lets a subscription outlive the platform.
    const quint64 mine = ++slot->generation;
    return std::make_unique<FakeSubscription>([weak = std::weak_ptr<Slot>(slot), mine] {
        if (auto s = weak.lock(); s && s->generation == mine) {
            s->handler = nullptr;
        }
    });
}

std::unique_ptr<BarcodeScannerPlatform::Subscription> FakeBarcodeScannerPlatform::listenScans(EventHandler handler) {
    return listenOn(scans_, std::move(handler));
}

std::unique_ptr<BarcodeScannerPlatform::Subscription>
FakeBarcodeScannerPlatform::listenTriggerStart(EventHandler handler) {
    return listenOn(starts_, std::move(handler));
}

std::unique_ptr<BarcodeScannerPlatform::Subscription>
FakeBarcodeScannerPlatform::listenTriggerStop(EventHandler handler) {
    return listenOn(stops_, std::move(handler));
}

void FakeBarcodeScannerPlatform::emitScan(const QString& event) {
    // Calls a copy, so a handler that ends its own subscription or installs another does not
    // destroy the function being run.
    if (auto handler = scans_->handler) {
        handler(event);
    }
}

void FakeBarcodeScannerPlatform::pressTrigger() {
    if (auto handler = starts_->handler) {
        handler(QStringLiteral("pressed"));
    }
}

void FakeBarcodeScannerPlatform::releaseTrigger() {
    if (auto handler = stops_->handler) {
        handler(QStringLiteral("released"));
    }
}

bool FakeBarcodeScannerPlatform::hasScanListener() const { return static_cast<bool>(scans_->handler); }

QCoro::Task<QString> isDataLogicDevice() {
    try {
        co_return co_await BarcodeScannerPlatform::instance().checkCompatibility();
    } catch (const std::exception& e) {
        co_return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
}

BarCodeScanResultModel decodeScanEvent(const QString& event) {
    const ordered_json j = json::requireObject(json::parse(event), "scan event");
    const ordered_json* code = json::find(j, "code");
    const ordered_json* text = json::find(j, "text");
    if (!code || !text) {
        // When both keys are missing, "code" is the one reported.
        throw JsonReadError(code ? "text" : "code", "missing");
    }
    // A value that is not a string is taken as its JSON text: the number 12 reads as "12".
    const auto textForm = [](const ordered_json& v) {
        return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json::writeCompactText(v);
    };
    // Without the abort option, Qt skips characters outside the Base64 alphabet, and a damaged
    // text would pass as a shorter one.
    const auto bytes = QByteArray::fromBase64Encoding(textForm(*text).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) {
        throw JsonReadError("text", "not Base64");
    }
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only on conversion to QString, so the type must be spelled out for
    // hasError() below to see the result.
    const QString content = utf8.decode(*bytes);
    if (utf8.hasError()) {
        throw JsonReadError("text", "not UTF-8");
    }
    // "QUJD" decodes to "ABC" and is returned as "abc"; the code keeps its case.
    return BarCodeScanResultModel{textForm(*code), content.toLower()};
}

Notifier<bool>& isBarCodeButtonPressed() {
    static Notifier<bool> flag(false);
    return flag;
}

Notifier<bool>& isBarCodeListenerEnabled() {
    static Notifier<bool> flag(true);
    return flag;
}

} // namespace qv
