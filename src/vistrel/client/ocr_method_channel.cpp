#include "vistrel/client/ocr_method_channel.h"

#include "vistrel/client/reply_type_error.h"

namespace qv {

namespace {

// Takes the call by value, so it does not depend on the channel object while it waits.
QCoro::Task<OcrResult> readReply(QCoro::Task<vistrel::EncodableValue> call) {
    const vistrel::EncodableValue reply = co_await std::move(call);
    if (reply.IsNull()) {
        co_return OcrResult::fromMap({});
    }
    const auto* map = reply.GetIf<vistrel::EncodableMap>();
    if (!map) {
        throw ReplyTypeError(QStringLiteral("the recognition reply is not a map"));
    }
    co_return OcrResult::fromMap(*map);
}

} // namespace

OcrMethodChannel::OcrMethodChannel(PluginMessenger* messenger)
    : channel_(QString::fromLatin1(kChannelName), messenger) {}

QCoro::Task<OcrResult> OcrMethodChannel::recognizeFromPath(const QString& path) const {
    return readReply(channel_.invokeMethod(QStringLiteral("recognizeFromPath"),
                                           vistrel::EncodableMap{{"imagePath", path.toStdString()}}));
}

} // namespace qv
