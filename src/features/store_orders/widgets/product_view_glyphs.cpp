/*
 * Draws the product page icons with plain painter calls on a 24 × 24 grid. productGlyphPixmap
 * passes drawGlyph as a callback to lineGlyphPixmap, which is given the size, colour and pixel
 * ratio.
 */
#include "features/store_orders/widgets/product_view_glyphs.h"

#include "features/orders/widgets/order_glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

void drawGlyph(QPainter& p, ProductGlyph glyph, const QColor& color) {
    switch (glyph) {
    case ProductGlyph::checkCircle:
        // The disc is filled with the glyph's colour; the tick then needs its own white pen to
        // stand out on it.
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)}));
        break;
    case ProductGlyph::calendar:
        p.drawRoundedRect(QRectF(3.5, 5.5, 17, 15), 2, 2);
        p.drawLine(QPointF(3.5, 10), QPointF(20.5, 10));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 7));
        p.drawLine(QPointF(16, 3.5), QPointF(16, 7));
        break;
    case ProductGlyph::lock:
        p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        // Arc angles are in sixteenths of a degree, so this is the upper half of an ellipse
        // centred at y = 10. It ends at x = 8 and x = 16, where the two short lines carry it down
        // to the body at 10.5.
        p.drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
        p.drawLine(QPointF(8, 10), QPointF(8, 10.5));
        p.drawLine(QPointF(16, 10), QPointF(16, 10.5));
        break;
    case ProductGlyph::tag: {
        QPainterPath tag;
        tag.moveTo(3.5, 4.5);
        tag.lineTo(11.5, 4.5);
        tag.lineTo(20.5, 13.5);
        tag.lineTo(13.5, 20.5);
        tag.lineTo(3.5, 11.5);
        tag.closeSubpath();
        p.drawPath(tag);
        p.drawEllipse(QPointF(8, 9), 1.4, 1.4);
        break;
    }
    case ProductGlyph::arrowBack:
        p.drawLine(QPointF(5, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    }
}

} // namespace

QPixmap productGlyphPixmap(ProductGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return lineGlyphPixmap(logicalSize, color, devicePixelRatio,
                           [glyph, color](QPainter& p) { drawGlyph(p, glyph, color); });
}

} // namespace qv
