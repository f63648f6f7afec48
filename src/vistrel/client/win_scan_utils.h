#pragma once

#include "vistrel/client/carcass_tag_line.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The lines the plug-in reads from a photo, block by block and line by line, each trimmed, empty ones
// left out. Errors of the reading (no file, the plug-in's errors, a reply of the wrong shape) pass on.
QCoro::Task<QList<CarcassTagLine>> recognizeTagLines(const QString& photoPath);

// The trimmed text of the QR code on a photo, or none. Never throws: a failure after the image has
// decoded prints "[WinQR] decode failed: " and its reason to the debug output.
QCoro::Task<std::optional<QString>> decodeQrFromImage(const QString& photoPath);

// The image the QR search runs on: at most 1280 pixels wide, the height in proportion.
QImage qrSearchImage(const QImage& photo);

} // namespace qv
