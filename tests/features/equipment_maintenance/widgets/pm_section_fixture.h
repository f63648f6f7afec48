#pragma once

#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "support/test_pictures.h"

#include <optional>

namespace qv::test {

// A block of the kind with the content and, for images, the data and description.
inline EmPMSectionModel block(const char* type, const QString& content = {},
                              std::optional<QString> imageData = std::nullopt,
                              std::optional<QString> imageDescription = std::nullopt, qint64 sequence = 0) {
    return {QString::fromUtf8(type), sequence, content, std::move(imageData), std::move(imageDescription)};
}

// A data URL of a plain picture of the size, as PNG.
inline QString pngDataUrl(QSize size, QColor color = Qt::darkCyan) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(size, color).toBase64());
}

} // namespace qv::test
