#pragma once

#include "core/json/json.h"
#include "core/time/timer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

namespace qv {

class HubConnection;

// Keeps the device known to the back end's presence hub: registers it on every (re)connect and when
// the hub asks, registers and unregisters the signed-in user, and feeds the hub's device events to
// DevicePresenceHubNotifier. No operation throws; every failure goes to the log ("DevicePresenceHub").
// After the connection closes for good, or a start fails, a new connection is tried every
// kRetryPeriod until one comes up, quietly: the outage is logged once, not each attempt.
class DevicePresenceHubService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryPeriod{30000};

    static DevicePresenceHubService& instance();
    // Ends the instance and its connection and resets the presence state, so each test starts afresh.
    static void resetInstanceForTesting();

    // Builds and starts the connection unless one exists. Called without awaiting.
    QCoro::Task<> connect();
    // Registers CCommon::currentUser when connected and someone is signed in.
    QCoro::Task<> registerUser();
    QCoro::Task<> unregisterUser();

    bool isConnected() const { return connected_; }
    bool hasConnection() const { return !connection_.isNull(); }

    // The endpoint address trimmed; none when empty; "https://" put before it unless it has a scheme.
    static std::optional<QString> buildHubUrl(const QString& endpointAddress);

private:
    DevicePresenceHubService();

    void attachHandlers(HubConnection& connection);
    void dropConnection();
    void onReconnected();
    void onClosed(const QString& error);
    QCoro::Task<> registerDevice();
    QCoro::Task<> registerDeviceThenUser();
    QCoro::Task<> startConnection(QString url);
    QCoro::Task<> connectFromSettings(bool quiet);
    void beginOutage();

    static void handlePresenceList(const ordered_json& arguments);
    static void handleDeviceConnected(const ordered_json& arguments);
    static void handleDeviceDisconnected(const ordered_json& arguments);
    static void handleDeviceUserUpdated(const ordered_json& arguments);
    void handleRequestUpdate();

    QPointer<HubConnection> connection_;
    bool connected_ = false;
    bool inOutage_ = false; // between the first failure and the next successful start
    CallbackTimer retryTimer_;
};

} // namespace qv
