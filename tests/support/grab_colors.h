#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace qv::test {

// How many pixels of the widget's grab lie within `tolerance` of `color` on every channel.
inline int pixelsNear(QWidget* widget, const QColor& color, int tolerance = 24) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qAbs(qRed(p) - color.red()) <= tolerance && qAbs(qGreen(p) - color.green()) <= tolerance &&
                qAbs(qBlue(p) - color.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Writes the widget's grab to $QV_SCREENSHOT_DIR/name for a person to look at; nothing otherwise.
inline void saveGrabIfAsked(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        widget->grab().save(dir + QLatin1Char('/') + name);
    }
}

} // namespace qv::test
