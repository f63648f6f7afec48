#pragma once

#include "vistrel/client/ocr_method_channel.h"
#include "vistrel/client/ocr_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// Reads the text of image files through the imaging plug-in.
class OcrReader {
public:
    explicit OcrReader(PluginMessenger* messenger = nullptr);

    // Throws std::invalid_argument "File not found: <path>" at once, before anything is sent, when
    // no file is at the path; otherwise the channel's result or error.
    QCoro::Task<OcrResult> readFromPath(const QString& path) const;

private:
    OcrMethodChannel channel_;
};

} // namespace qv
