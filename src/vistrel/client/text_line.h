#pragma once

#include "vistrel/host/encodable_value.h"

#include <QRectF>
#include <QString>

namespace qv {

// One recognised line: its text and its box (left, top, right, bottom).
struct TextLine {
    QString text;
    QRectF boundingBox;

    static TextLine fromMap(const vistrel::EncodableMap& map);

    friend bool operator==(const TextLine&, const TextLine&) = default;
};

} // namespace qv
