#pragma once

#include "vistrel/client/ocr_result.h"
#include "vistrel/client/plugin_method_channel.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The client of the imaging plug-in's text-recognition channel. Holds no state.
class OcrMethodChannel {
public:
    static constexpr char kChannelName[] = "com.vistrel/text_recognition";

    // Without a messenger the channel uses the app-wide one at each call.
    explicit OcrMethodChannel(PluginMessenger* messenger = nullptr);

    // The plug-in's reading of the image file. Its error replies raise PlatformException, no
    // plug-in raises MissingPluginException, a reply of the wrong shape ReplyTypeError.
    QCoro::Task<OcrResult> recognizeFromPath(const QString& path) const;

private:
    PluginMethodChannel channel_;
};

} // namespace qv
