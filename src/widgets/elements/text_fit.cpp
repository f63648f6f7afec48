/*
 * Both functions measure through metricsOf(), so a width from the first is enough for the second
 * when font and device are the same.
 */
#include "widgets/elements/text_fit.h"

#include <QFontMetricsF>
#include <cmath>

namespace qv {

namespace {

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

} // namespace

int fittedTextWidth(const QFont& font, const QString& text, const QPaintDevice* device) {
    // Rounded up: an advance of 41.2 gives 42, where 41 would make textInWidth() cut the text.
    return int(std::ceil(metricsOf(font, device).horizontalAdvance(text)));
}

QString textInWidth(const QFont& font, const QString& text, qreal width, const QPaintDevice* device) {
    const QFontMetricsF metrics = metricsOf(font, device);
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace qv
