#pragma once

#include "vistrel/client/plugin_messenger.h"
#include "vistrel/host/encodable_value.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The client end of a method channel to the native plug-ins, with the standard method codec.
class PluginMethodChannel {
public:
    // Without a messenger the channel uses the app-wide one at each call.
    explicit PluginMethodChannel(QString name, PluginMessenger* messenger = nullptr);

    const QString& name() const { return name_; }

    // The method's success value. An error reply raises PlatformException; "not implemented", no
    // plug-in or no messenger raise MissingPluginException; a malformed reply raises vistrel::CodecError.
    QCoro::Task<vistrel::EncodableValue> invokeMethod(const QString& method,
                                                      vistrel::EncodableValue arguments = {}) const;

private:
    QString name_;
    PluginMessenger* messenger_;
};

} // namespace qv
