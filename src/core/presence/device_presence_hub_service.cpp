/*
 * Runs the device's link to the presence hub. connect() or the retry timer leads through
 * connectFromSettings to startConnection, which attaches the handlers, starts the connection and
 * then registers first the device and then the signed-in user. Hub events go the other way, from
 * the handlers through the JSON parsing to the notifier. A set connection_ bars a second
 * connection, connected_ gates the calls to the hub, and inOutage_ keeps repeated failed starts
 * out of the log. The service may be gone after an await, so its members are read again only
 * behind a check of a QPointer to it.
 */
#include "core/presence/device_presence_hub_service.h"

#include "core/app/app_identity.h"
#include "core/async/spawn.h"
#include "core/deviceinfo/device_info.h"
#include "core/hub/hub_connection.h"
#include "core/logging/app_logger.h"
#include "core/network/back_end_url.h"
#include "core/presence/device_presence_hub_notifier.h"
#include "core/presence/presence_json.h"
#include "core/utils/ccommon.h"

#include <QCoreApplication>
#include <memory>

namespace qv {
namespace {

const QString kPresenceTag = QStringLiteral("DevicePresenceHub");

// Holds the service in a pointer rather than as a plain static object, so it can be ended early,
// by the post routine or by a test, and built again by the next instance().
std::unique_ptr<DevicePresenceHubService>& presenceSlot() {
    static std::unique_ptr<DevicePresenceHubService> slot;
    return slot;
}

DevicePresenceHubNotifier& notifier() {
    return DevicePresenceHubNotifier::instance();
}

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// One device from an event argument: an object, or a text holding one. None on anything else.
std::optional<DevicePresenceModel> parseDevice(const ordered_json& value) {
    try {
        if (value.is_object()) {
            return DevicePresenceModel::fromJson(value);
        }
        // For a text, textForm gives its content, which is parsed as JSON. Any other value is
        // written out and parsed back, so the number 5 is still a number here and is turned down
        // by the object check.
        const ordered_json decoded = json::parse(presence::textForm(&value));
        if (!decoded.is_object()) {
            return std::nullopt;
        }
        return DevicePresenceModel::fromJson(decoded);
    } catch (const std::exception&) {
        // A device with a malformed coordinate, such as a latitude sent as text, also ends here:
        // the whole device is ignored, not just that field.
        return std::nullopt;
    }
}

bool hasFirst(const ordered_json& arguments) {
    return arguments.is_array() && !arguments.empty();
}

struct DeviceFacts {
    QString platform;
    QString model;
    QString manufacturer;
};

// Treats a null fact like a missing one, so the callers' fallbacks apply to both.
const ordered_json* present(const ordered_json& facts, const char* key) {
    const ordered_json* value = json::find(facts, key);
    return value != nullptr && !value->is_null() ? value : nullptr;
}

DeviceFacts readDeviceFacts() {
    ordered_json facts = ordered_json::object();
    if (CCommon::deviceInfo) {
        // Throws when the stored facts are not a JSON object. registerDevice calls this inside its
        // try block, so the device is then not registered and the error is logged.
        facts = json::requireObject(json::parse(*CCommon::deviceInfo), "deviceInfo");
    }
    DeviceFacts out;
    out.platform = presence::textForm(present(facts, "platform"));
    // The first key with a non-null value wins: with a null model, computerName "PC1" and name
    // "x", the model is "PC1". An empty text counts as a value and ends the search.
    for (const char* key : {"model", "computerName", "name"}) {
        if (const ordered_json* value = present(facts, key)) {
            out.model = presence::textForm(value);
            break;
        }
    }
    if (const ordered_json* manufacturer = present(facts, "manufacturer")) {
        out.manufacturer = presence::textForm(manufacturer);
    } else if (out.platform == QLatin1String("Windows")) {
        // Filled in only when no manufacturer was given and the platform text is exactly
        // "Windows"; on other platforms it stays empty.
        out.manufacturer = QStringLiteral("Microsoft");
    }
    return out;
}

} // namespace

DevicePresenceHubService& DevicePresenceHubService::instance() {
    auto& slot = presenceSlot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it. After a reset the
        // next call comes through here again and adds another post routine, which does no harm, as
        // resetting an empty slot does nothing.
        slot.reset(new DevicePresenceHubService());
        // Its connection ends while the application object still stands: a TLS connection closed
        // after it has gone makes Qt warn of a null connect (see the gateway's network).
        qAddPostRoutine([] { presenceSlot().reset(); });
    }
    return *slot;
}

void DevicePresenceHubService::resetInstanceForTesting() {
    presenceSlot().reset();
    // The notifier is a separate singleton that outlives the service, so its state has to be put
    // back by hand.
    notifier().setState(DevicePresenceState::initial());
}

std::optional<QString> DevicePresenceHubService::buildHubUrl(const QString& endpointAddress) {
    return backEndUrl(endpointAddress, QStringLiteral("/RUKWS/hubs/presence"));
}

// The timer callback cannot await, so the attempt is spawned. It runs quietly, so a missing
// endpoint is not logged again at each retry.
DevicePresenceHubService::DevicePresenceHubService()
    : retryTimer_([this] { spawn(connectFromSettings(true)); }) {}

QCoro::Task<> DevicePresenceHubService::connect() { return connectFromSettings(false); }

QCoro::Task<> DevicePresenceHubService::connectFromSettings(bool quiet) {
    // Set while a connection is starting, up or reconnecting by itself, so a call to connect() or
    // a late retry leaves that one alone.
    if (connection_) {
        co_return;
    }
    std::optional<QString> url;
    try {
        url = buildHubUrl(CCommon::getGeneralSettings().endpointIpAddress);
    } catch (const std::exception& e) {
        if (!quiet) {
            AppLogger::warning(kPresenceTag, QStringLiteral("Connection failed: ") + errorText(e));
        }
        co_return;
    }
    if (!url) {
        if (!quiet) {
            AppLogger::warning(kPresenceTag, QStringLiteral("Endpoint not configured — hub will not connect."));
        }
        co_return;
    }
    auto task = startConnection(*url);
    co_await task;
}

// Call this after the failure has been logged or tested against inOutage_: setting the flag first
// would silence the first warning too.
void DevicePresenceHubService::beginOutage() {
    inOutage_ = true;
    retryTimer_.start(HubConnection::scaledDelay(kRetryPeriod));
}

// The url is taken by value, so it lives in the coroutine's frame and stays valid across the
// awaits whatever the caller does.
QCoro::Task<> DevicePresenceHubService::startConnection(QString url) {
    notifier().setStatus(PresenceHubStatus::connecting);
    HubConnectionOptions options;
    options.url = QUrl(url);
    // Stored before the start is awaited, so a second connect meanwhile does nothing.
    connection_ = new HubConnection(options, this);
    // Attached before the start, so events the hub sends as soon as the connection is up find
    // their handlers.
    attachHandlers(*connection_);
    // Both pointers are taken before the await, during which the service may be destroyed or this
    // connection dropped. They become null when their objects are deleted.
    const QPointer<HubConnection> connection = connection_;
    const QPointer<DevicePresenceHubService> self(this);
    // Carried out of the catch block, so that failure and success alike first pass the check that
    // the service and this connection are still the current ones.
    std::optional<QString> failure;
    try {
        auto starting = connection->start();
        co_await starting;
    } catch (const std::exception& e) {
        failure = errorText(e);
    }
    // self is tested first, because connection_ is a member and may be read only while the service
    // lives.
    if (!self || connection_ != connection) {
        co_return;
    }
    if (failure) {
        connected_ = false;
        // Clears connection_, without which connectFromSettings would turn every later attempt
        // away. It also cuts the signals, so onClosed does not run for this connection and the
        // status is set here instead.
        dropConnection();
        notifier().setStatus(PresenceHubStatus::disconnected);
        // The first failed start finds inOutage_ false and warns, then beginOutage sets it. Later
        // failed starts are silent until one succeeds and clears it.
        if (!inOutage_) {
            AppLogger::warning(kPresenceTag, QStringLiteral("Connection failed: ") + *failure);
        }
        beginOutage();
        co_return;
    }
    if (connection->state() != HubConnectionState::Connected) {
        co_return; // lost again before this turn: the reconnect callbacks take it from here
    }
    // Must be set before the registration below, since registerDevice returns at once while
    // connected_ is false.
    connected_ = true;
    inOutage_ = false;
    retryTimer_.stop();
    notifier().setStatus(PresenceHubStatus::connected);
    AppLogger::info(kPresenceTag, QStringLiteral("Connected to ") + url);
    // The signed-in user is registered after every start, not only after a reconnect.
    auto registering = registerDeviceThenUser();
    co_await registering;
}

// The event handlers given by name are static and touch only the notifier. The update request
// needs the service itself, because it answers with a registration.
void DevicePresenceHubService::attachHandlers(HubConnection& connection) {
    connection.on(QStringLiteral("onPresenceList"), &DevicePresenceHubService::handlePresenceList);
    connection.on(QStringLiteral("onDeviceConnected"), &DevicePresenceHubService::handleDeviceConnected);
    connection.on(QStringLiteral("onDeviceDisconnected"),
                  &DevicePresenceHubService::handleDeviceDisconnected);
    connection.on(QStringLiteral("onDeviceUserUpdated"), &DevicePresenceHubService::handleDeviceUserUpdated);
    connection.on(QStringLiteral("onRequestUpdate"), [this](const ordered_json&) { handleRequestUpdate(); });

    QObject::connect(&connection, &HubConnection::reconnecting, this, [](const QString&) {
        notifier().setStatus(PresenceHubStatus::reconnecting);
        AppLogger::info(kPresenceTag, QStringLiteral("Reconnecting…"));
    });
    QObject::connect(&connection, &HubConnection::reconnected, this,
                     [this](const QString&) { onReconnected(); });
    QObject::connect(&connection, &HubConnection::closed, this, &DevicePresenceHubService::onClosed);
}

void DevicePresenceHubService::dropConnection() {
    if (connection_) {
        // Signals are cut before the stop, so a closed signal raised by stop() could not enter
        // onClosed and begin the outage a second time.
        connection_->disconnect(this);
        // Calls still waiting on it end now, not whenever the deferred delete runs (maybe never).
        connection_->stop();
        // Deletion is deferred because onClosed calls this while the connection is still emitting
        // its signal; deleting it on the spot would destroy the sender in mid-call.
        connection_->deleteLater();
        connection_ = nullptr;
    }
}

// The same connection object came back, so its handlers are still attached and only the
// registrations have to be sent again.
void DevicePresenceHubService::onReconnected() {
    connected_ = true;
    notifier().setStatus(PresenceHubStatus::connected);
    AppLogger::info(kPresenceTag, QStringLiteral("Reconnected — re-registering device."));
    spawn(registerDeviceThenUser());
}

// Warns without looking at inOutage_; beginOutage then sets it, so the failed retries that follow
// add no more lines.
void DevicePresenceHubService::onClosed(const QString& error) {
    connected_ = false;
    notifier().setStatus(PresenceHubStatus::disconnected);
    AppLogger::warning(kPresenceTag, error.isEmpty() ? QStringLiteral("Connection closed")
                                             : QStringLiteral("Connection closed: ") + error);
    // Dropped like a failed start, so the next connect, or the retry, builds a new connection.
    dropConnection();
    beginOutage();
}

QCoro::Task<> DevicePresenceHubService::registerDeviceThenUser() {
    const QPointer<DevicePresenceHubService> self(this);
    // registerDevice catches its own errors, so a failed device registration does not keep the
    // user from being registered.
    auto device = registerDevice();
    co_await device;
    // currentUser is read after the await, so a sign-in or sign-out during the device registration
    // is taken into account.
    if (!self || !CCommon::currentUser) {
        co_return;
    }
    auto user = registerUser();
    co_await user;
}

QCoro::Task<> DevicePresenceHubService::registerDevice() {
    if (!connected_) {
        co_return;
    }
    const QPointer<DevicePresenceHubService> self(this);
    try {
        // Facts, address and id are read before the position is awaited, so they describe the
        // device as it was when the registration began.
        const DeviceFacts facts = readDeviceFacts();
        const QString address = CCommon::ipAddress.value_or(QString());
        const QString deviceId = CCommon::deviceId.value_or(QString());
        const QString factsJson = CCommon::deviceInfo.value_or(QStringLiteral("{}"));
        const std::optional<GpsPosition> position = co_await getGpsPositionIfGranted();
        // Waiting for the position can outlast the connection or the service, so everything tested
        // before it is tested again.
        if (!self || !connected_ || !connection_) {
            co_return;
        }
        // The arguments are positional. These five come first in both methods, and the device id
        // and the raw facts come last: 7 arguments without a position, 10 with latitude, longitude
        // and accuracy in between. A change of order must match the hub's method.
        ordered_json arguments = {facts.platform, facts.model, facts.manufacturer, address, QString::fromLatin1(kAppVersion)};
        QString method = QStringLiteral("RegisterDeviceEx");
        if (position) {
            method = QStringLiteral("RegisterDeviceWithLocationEx");
            arguments.push_back(position->latitude);
            arguments.push_back(position->longitude);
            arguments.push_back(position->accuracy);
        }
        arguments.push_back(deviceId);
        arguments.push_back(factsJson);
        // After this await only locals are used, so no further check of self is needed.
        const ordered_json answer = co_await connection_->invoke(method, std::move(arguments));
        (void)answer;
        AppLogger::info(kPresenceTag, QStringLiteral("RegisterDeviceEx invoked — %1 / %2 / id: %3")
                                  .arg(facts.platform, facts.model, deviceId));
    } catch (const std::exception& e) {
        AppLogger::warning(kPresenceTag, QStringLiteral("RegisterDevice failed: ") + errorText(e));
    }
}

QCoro::Task<> DevicePresenceHubService::registerUser() {
    if (!connected_ || !connection_ || !CCommon::currentUser) {
        co_return;
    }
    // Kept in a local for the log line after the await, by which time the user may have signed
    // out.
    const QString userId = QString::number(CCommon::currentUser->ID);
    try {
        ordered_json arguments = {userId, CCommon::currentUserFullName(), CCommon::currentUser->ProfileCode};
        const ordered_json answer =
            co_await connection_->invoke(QStringLiteral("RegisterUser"), std::move(arguments));
        (void)answer;
        AppLogger::info(kPresenceTag, QStringLiteral("RegisterUser invoked for user ") + userId);
    } catch (const std::exception& e) {
        AppLogger::warning(kPresenceTag, QStringLiteral("RegisterUser failed: ") + errorText(e));
    }
}

// Unlike registerUser this does not look at currentUser and sends no arguments, so it also works
// once the signed-in user has been cleared.
QCoro::Task<> DevicePresenceHubService::unregisterUser() {
    if (!connected_ || !connection_) {
        co_return;
    }
    try {
        const ordered_json answer =
            co_await connection_->invoke(QStringLiteral("UnregisterUser"), ordered_json::array());
        (void)answer;
        AppLogger::info(kPresenceTag, QStringLiteral("UnregisterUser invoked"));
    } catch (const std::exception& e) {
        AppLogger::warning(kPresenceTag, QStringLiteral("UnregisterUser failed: ") + errorText(e));
    }
}

void DevicePresenceHubService::handlePresenceList(const ordered_json& arguments) {
    if (!hasFirst(arguments)) {
        return;
    }
    try {
        const ordered_json& first = arguments.at(0);
        ordered_json list = ordered_json::array();
        if (first.is_array()) {
            list = first;
        } else if (first.is_string()) {
            // The list may also come as a text holding JSON. Text that parses to something other
            // than an array is ignored.
            list = json::parse(first.get<std::string>());
            if (!list.is_array()) {
                return;
            }
        }
        // Collected apart and handed over only when complete: if one device throws, the former
        // list stays whole. Elements that are not objects are skipped, so [{…}, 5] gives one
        // device.
        QList<DevicePresenceModel> devices;
        for (const ordered_json& element : list) {
            if (element.is_object()) {
                devices.append(DevicePresenceModel::fromJson(element));
            }
        }
        notifier().setPresenceList(std::move(devices));
    } catch (const std::exception&) {
        // A malformed list leaves the devices as they were.
    }
}

void DevicePresenceHubService::handleDeviceConnected(const ordered_json& arguments) {
    if (!hasFirst(arguments)) {
        return;
    }
    if (const auto device = parseDevice(arguments.at(0))) {
        notifier().addOrUpdateDevice(*device);
    }
}

void DevicePresenceHubService::handleDeviceDisconnected(const ordered_json& arguments) {
    if (!hasFirst(arguments)) {
        return;
    }
    // The argument is the connection id itself, not a device. An id that is not in the list
    // changes nothing.
    notifier().removeDevice(presence::textForm(&arguments.at(0)));
}

void DevicePresenceHubService::handleDeviceUserUpdated(const ordered_json& arguments) {
    if (!arguments.is_array() || arguments.size() < 2) {
        return;
    }
    // The device is the second argument; the first is not read. It replaces the whole stored
    // entry, not only its user fields.
    if (const auto device = parseDevice(arguments.at(1))) {
        notifier().addOrUpdateDevice(*device);
    }
}

void DevicePresenceHubService::handleRequestUpdate() {
    // Sends the device alone; the user registration is not repeated. Spawned because this handler
    // is a plain function and cannot await.
    if (connected_) {
        spawn(registerDevice());
    }
}

} // namespace qv
