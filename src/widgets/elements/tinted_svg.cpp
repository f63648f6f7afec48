/*
 * The SVG is drawn into a transparent pixmap and its opacity then serves as a mask for one flat
 * colour. The public functions differ only in where the SVG comes from and share that step.
 */
#include "widgets/elements/tinted_svg.h"

#include "widgets/theme/app_assets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qv {

namespace {

QPixmap tinted(QSvgRenderer& renderer, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // Side in device pixels: 20 at a ratio of 1.5 gives 30. At least 1, since a pixmap of size 0
    // is null and cannot be painted on.
    const int side = qMax(1, qRound(logicalSize * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    // The black strokes become the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // Each pixel keeps its opacity, so smoothed edges stay smooth and empty areas stay clear.
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set only after painting; before it, the painter would count in logical units and the drawing
    // would be too large.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QPixmap tintedSvg(const QString& resource, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    ensureAppAssets();
    QSvgRenderer renderer(resource);
    return tinted(renderer, logicalSize, color, devicePixelRatio);
}

QPixmap tintedSvgData(const QByteArray& svg, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    QSvgRenderer renderer(svg);
    return tinted(renderer, logicalSize, color, devicePixelRatio);
}

QPixmap strokedGlyph(const QByteArray& shapes, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    const QByteArray svg =
        QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" )"
                   R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)") +
        shapes + "</svg>";
    return tintedSvgData(svg, logicalSize, color, devicePixelRatio);
}

} // namespace qv
