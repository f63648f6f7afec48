/*
 * Stands in for the plug-in side of the channel, so client code can be tested without the library.
 * A test scripts a reply, which is encoded at once with the standard codec, and `send` decodes and
 * records each call before it answers with those bytes. The reply is not used up: it answers every
 * later call until another one replaces it.
 */
#pragma once

#include "vistrel/client/plugin_messenger.h"
#include "vistrel/host/standard_method_codec.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qv::test {

// A messenger that keeps every call it is sent and answers each with one scripted reply.
class RecordingMessenger : public PluginMessenger {
public:
    struct Sent {
        QString channel;
        vistrel::MethodCall call;
    };

    void replySuccess(const vistrel::EncodableValue& value) {
        reply_ = toBytes(vistrel::StandardMethodCodec::EncodeSuccess(value));
    }
    void replyError(const std::string& code, const std::string& message) {
        reply_ = toBytes(vistrel::StandardMethodCodec::EncodeError(code, message));
    }

    const std::vector<Sent>& sent() const { return sent_; }

    // The parameters are taken by value, so the coroutine owns them whatever the caller does with
    // its own copies.
    QCoro::Task<QByteArray> send(QString channel, QByteArray message) override {
        const auto* data = reinterpret_cast<const std::uint8_t*>(message.constData());
        sent_.push_back({std::move(channel), vistrel::StandardMethodCodec::DecodeMethodCall(
                                                 {data, static_cast<std::size_t>(message.size())})});
        co_return reply_;
    }

private:
    static QByteArray toBytes(const std::vector<std::uint8_t>& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }

    std::vector<Sent> sent_;
    // Stays empty until a reply is scripted, so a call made before that gets an empty byte array.
    QByteArray reply_;
};

} // namespace qv::test
