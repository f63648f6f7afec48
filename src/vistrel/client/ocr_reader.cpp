#include "vistrel/client/ocr_reader.h"

#include <QFileInfo>
#include <stdexcept>

namespace qv {

OcrReader::OcrReader(PluginMessenger* messenger)
    : channel_(messenger) {}

QCoro::Task<OcrResult> OcrReader::readFromPath(const QString& path) const {
    // Not a coroutine, so the error comes from the call itself.
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        throw std::invalid_argument(QStringLiteral("File not found: %1").arg(path).toStdString());
    }
    return channel_.recognizeFromPath(path);
}

} // namespace qv
