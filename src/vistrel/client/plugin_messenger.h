#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace qv {

// Sends encoded messages to the native plug-ins. The reply comes back on the caller's thread; an
// empty reply means nothing handled the message ("not implemented" or no plug-in on the channel).
class PluginMessenger {
public:
    virtual ~PluginMessenger() = default;
    virtual QCoro::Task<QByteArray> send(QString channel, QByteArray message) = 0;
};

// The app-wide messenger (the runner's plug-in host), or null before start-up has set one.
PluginMessenger* defaultPluginMessenger();
void setDefaultPluginMessenger(PluginMessenger* messenger);

} // namespace qv
