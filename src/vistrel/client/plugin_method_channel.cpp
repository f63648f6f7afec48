/*
 * Makes one plug-in call: encodes the method and its arguments, sends the bytes through a
 * messenger, and turns the reply into a value or an exception. The channel's invokeMethod only
 * picks the messenger and hands over copies; the free coroutine invoke does the rest. The
 * messenger is held by plain pointer and must still exist when the call is sent.
 */
#include "vistrel/client/plugin_method_channel.h"

#include "vistrel/client/missing_plugin_exception.h"
#include "vistrel/client/platform_exception.h"
#include "vistrel/host/standard_method_codec.h"

#include <span>

namespace qv {

namespace {

using vistrel::StandardMethodCodec;

// A view without a copy, valid while data is alive and unchanged.
std::span<const std::uint8_t> bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// A free coroutine with everything by value, so the call does not depend on the channel object
// staying alive while it waits.
QCoro::Task<vistrel::EncodableValue> invoke(QString channel, PluginMessenger* messenger, QString method,
                                            vistrel::EncodableValue arguments) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, like the other
    // failures.
    if (!messenger) {
        throw MissingPluginException(method, channel);
    }
    const auto call =
        StandardMethodCodec::EncodeMethodCall(vistrel::MethodCall(method.toStdString(), arguments));
    const QByteArray reply = co_await messenger->send(
        channel, QByteArray(reinterpret_cast<const char*>(call.data()), static_cast<qsizetype>(call.size())));
    auto envelope = StandardMethodCodec::DecodeEnvelope(bytesOf(reply));
    if (auto* success = std::get_if<StandardMethodCodec::Success>(&envelope)) {
        co_return std::move(success->value);
    }
    if (auto* error = std::get_if<StandardMethodCodec::Error>(&envelope)) {
        throw PlatformException(QString::fromStdString(error->code), QString::fromStdString(error->message),
                                std::move(error->details));
    }
    // Neither success nor error is left for an empty reply, which means that nothing handled the
    // method.
    throw MissingPluginException(method, channel);
}

} // namespace

PluginMethodChannel::PluginMethodChannel(QString name, PluginMessenger* messenger)
    : name_(std::move(name))
    , messenger_(messenger) {}

QCoro::Task<vistrel::EncodableValue>
PluginMethodChannel::invokeMethod(const QString& method, vistrel::EncodableValue arguments) const {
    // Because the default is looked up here, a channel built before start-up has set it works
    // afterwards.
    return invoke(name_, messenger_ ? messenger_ : defaultPluginMessenger(), method, std::move(arguments));
}

} // namespace qv
