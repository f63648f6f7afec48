#include "widgets/elements/tinted_svg.h"

#include "widgets/theme/app_assets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qv {

QPixmap tintedSvg(const QString& resource, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    ensureAppAssets();
    const int side = qMax(1, qRound(logicalSize * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter, QRectF(0, 0, side, side));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace qv
