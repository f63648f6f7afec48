/*
 * Draws the order icons as line art in code, so one set of coordinates serves any size, colour and
 * pixel density. An icon request renders the glyph twice, at single and double density, and each
 * rendering prepares a transparent pixmap and a painter scaled to the 24-unit grid before the
 * shape is drawn. The shapes set no pen, brush or scale themselves and rely on what the painter
 * was given. Callers with a shape of their own can pass a drawing function and get the same line
 * style.
 */
#include "features/orders/widgets/order_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {

// Every glyph is drawn on a 24 × 24 grid and scaled to its size.
constexpr qreal kGrid = 24.0;

// `dx` moves the whole figure sideways to leave room for an addition. The shoulders are one curve
// whose control points sit at y 13.5, but it only rises to about 15.1, which leaves a clear gap
// under the head that ends at 11.6.
void drawPerson(QPainter& p, qreal dx = 0) {
    p.drawEllipse(QPointF(12 + dx, 8), 3.6, 3.6);
    QPainterPath body;
    body.moveTo(4.5 + dx, 20);
    body.cubicTo(4.5 + dx, 13.5, 19.5 + dx, 13.5, 19.5 + dx, 20);
    p.drawPath(body);
}

// Coordinates are grid units with y growing downwards. The caller's painter has no brush, so
// closed shapes stay outlines and lines behind them remain visible. There is no default branch: a
// value without a case draws nothing and leaves the pixmap transparent.
void drawGlyph(QPainter& p, OrderGlyph glyph) {
    switch (glyph) {
    case OrderGlyph::trash:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20), QPointF(17, 20), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10), QPointF(14, 16.5));
        break;
    case OrderGlyph::plus:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case OrderGlyph::minus:
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case OrderGlyph::warning:
        p.drawPolygon(QPolygonF({QPointF(12, 3.5), QPointF(21.5, 20), QPointF(2.5, 20)}));
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        // A point drawn with the round-capped pen comes out as a dot as wide as the stroke.
        p.drawPoint(QPointF(12, 17));
        break;
    // The braces give `pin` its own scope; without them the later case labels would jump over its
    // initialisation, which does not compile.
    case OrderGlyph::locationPin: {
        QPainterPath pin;
        pin.moveTo(12, 21);
        pin.cubicTo(6, 14.5, 5, 12, 5, 9.5);
        // The circle has its centre at (12, 9.5) and radius 7, so 180 degrees is (5, 9.5), exactly
        // where the curve before it ended, and no joining line appears. The negative sweep runs
        // clockwise over the top to (19, 9.5), from where the mirrored curve returns to the tip.
        pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
        pin.cubicTo(19, 12, 18, 14.5, 12, 21);
        p.drawPath(pin);
        p.drawEllipse(QPointF(12, 9.5), 2.4, 2.4);
        break;
    }
    case OrderGlyph::city:
        p.drawRect(QRectF(4, 9, 7, 11));
        p.drawRect(QRectF(11, 4, 9, 16));
        p.drawLine(QPointF(14, 8), QPointF(17, 8));
        p.drawLine(QPointF(14, 12), QPointF(17, 12));
        p.drawLine(QPointF(14, 16), QPointF(17, 16));
        p.drawLine(QPointF(6.5, 13), QPointF(8.5, 13));
        break;
    case OrderGlyph::map:
        // The top and bottom edges step by 2 units at x 9 and 15, where the fold lines below join
        // them, so each fold is 14 high.
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 4), QPointF(15, 6), QPointF(21, 4),
                                 QPointF(21, 18), QPointF(15, 20), QPointF(9, 18), QPointF(3, 20)}));
        p.drawLine(QPointF(9, 4), QPointF(9, 18));
        p.drawLine(QPointF(15, 6), QPointF(15, 20));
        break;
    case OrderGlyph::flag:
        p.drawLine(QPointF(5, 3.5), QPointF(5, 21));
        p.drawPolygon(QPolygonF(
            {QPointF(5, 4.5), QPointF(19, 4.5), QPointF(16, 9), QPointF(19, 13.5), QPointF(5, 13.5)}));
        break;
    case OrderGlyph::mailbox:
        p.drawRoundedRect(QRectF(3, 8, 18, 11), 2, 2);
        p.drawLine(QPointF(8, 8), QPointF(8, 19));
        p.drawPolyline(QPolygonF(
            {QPointF(13, 8), QPointF(13, 3.5), QPointF(17, 3.5), QPointF(17, 5.5), QPointF(13, 5.5)}));
        break;
    case OrderGlyph::phone:
        p.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
        p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
        break;
    case OrderGlyph::email:
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6.5), QPointF(12, 13), QPointF(20.5, 6.5)}));
        break;
    case OrderGlyph::person:
        drawPerson(p);
        break;
    case OrderGlyph::business:
        p.drawRect(QRectF(4, 4, 9, 16));
        // Starts at x 13, the right edge of the taller block, so the two share one wall.
        p.drawRect(QRectF(13, 9, 7, 11));
        for (int row = 0; row < 3; ++row) {
            p.drawLine(QPointF(7, 8 + row * 4), QPointF(10, 8 + row * 4));
        }
        p.drawLine(QPointF(15.5, 13), QPointF(17.5, 13));
        p.drawLine(QPointF(15.5, 16.5), QPointF(17.5, 16.5));
        break;
    case OrderGlyph::search:
        p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
        // The lens reaches about (13.9, 13.9) on its diagonal, so the handle starts right at its
        // rim.
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
        break;
    case OrderGlyph::personAdd:
        // Shifted left, the shoulders end at x 16.5 instead of 19.5, and the plus sign fits above
        // them on the right.
        drawPerson(p, -3);
        p.drawLine(QPointF(19.5, 6), QPointF(19.5, 12));
        p.drawLine(QPointF(16.5, 9), QPointF(22.5, 9));
        break;
    case OrderGlyph::edit:
        p.drawPolygon(QPolygonF(
            {QPointF(4, 20), QPointF(4.5, 16), QPointF(15.5, 5), QPointF(19, 8.5), QPointF(8, 19.5)}));
        // Both ends lie on the long edges of the pencil: x + y is 20.5 on the upper one and 27.5
        // on the lower one. Moving the outline means moving this line too.
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
        break;
    case OrderGlyph::check:
        p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19.5, 7)}));
        break;
    case OrderGlyph::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case OrderGlyph::home:
        p.drawPolyline(QPolygonF({QPointF(3.5, 11.5), QPointF(12, 4), QPointF(20.5, 11.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 20), QPointF(18, 20), QPointF(18, 10)}));
        p.drawRect(QRectF(10, 14, 4, 6));
        break;
    case OrderGlyph::historyGear:
        // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 120 and sweeping 300 degrees ends at 60, which leaves a 60-degree opening at
        // the top.
        p.drawArc(QRectF(3.5, 3.5, 17, 17), 120 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(4.5, 9.5), QPointF(8, 8.5)}));
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
        // The four teeth begin on the hub's rim: its radius is 2.6, so they start at 12 - 2.6 =
        // 9.4 or 12 + 2.6 = 14.6. A change of the radius has to be carried into all four.
        p.drawLine(QPointF(12, 7.5), QPointF(12, 9.4));
        p.drawLine(QPointF(12, 14.6), QPointF(12, 16.5));
        p.drawLine(QPointF(7.5, 12), QPointF(9.4, 12));
        p.drawLine(QPointF(14.6, 12), QPointF(16.5, 12));
        break;
    case OrderGlyph::clipboard:
        p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
        p.drawRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
        p.drawLine(QPointF(8.5, 11), QPointF(15.5, 11));
        p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
        break;
    case OrderGlyph::van:
        // A polyline does not close itself, so the first point is repeated at the end to draw the
        // floor.
        p.drawPolyline(QPolygonF({QPointF(3, 17), QPointF(3, 7), QPointF(15, 7), QPointF(19, 11), QPointF(21, 12),
                                  QPointF(21, 17), QPointF(3, 17)}));
        p.drawLine(QPointF(15, 7), QPointF(15, 11));
        p.drawLine(QPointF(15, 11), QPointF(19, 11));
        p.drawEllipse(QPointF(7.5, 17.5), 1.8, 1.8);
        p.drawEllipse(QPointF(16.5, 17.5), 1.8, 1.8);
        break;
    case OrderGlyph::checkBox:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(11, 15), QPointF(16.5, 9)}));
        break;
    case OrderGlyph::cart:
        p.drawPolyline(QPolygonF({QPointF(2.5, 4), QPointF(5, 4), QPointF(7.5, 15), QPointF(18, 15),
                                  QPointF(20.5, 7.5), QPointF(6, 7.5)}));
        p.drawEllipse(QPointF(9, 19), 1.6, 1.6);
        p.drawEllipse(QPointF(17, 19), 1.6, 1.6);
        break;
    case OrderGlyph::receipt:
        // The bottom edge zigzags between y 21 and 19.5 like torn paper, and the last point
        // repeats the first to close the outline.
        p.drawPolyline(QPolygonF({QPointF(5, 21), QPointF(5, 3), QPointF(19, 3), QPointF(19, 21), QPointF(16.5, 19.5),
                                  QPointF(14, 21), QPointF(12, 19.5), QPointF(10, 21), QPointF(7.5, 19.5),
                                  QPointF(5, 21)}));
        p.drawLine(QPointF(8.5, 8), QPointF(15.5, 8));
        p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
        p.drawLine(QPointF(8.5, 16), QPointF(12.5, 16));
        break;
    case OrderGlyph::touch:
        p.drawPolyline(QPolygonF({QPointF(10, 14), QPointF(10, 5.5)}));
        // The upper half of a circle forms the fingertip. It ends at y 5 while the finger's sides
        // start at 5.5; the round caps, at least 0.9 in radius, bridge that gap.
        p.drawArc(QRectF(10, 3.5, 3, 3), 0, 180 * 16);
        p.drawPolyline(QPolygonF({QPointF(13, 5.5), QPointF(13, 12), QPointF(18, 13), QPointF(18.5, 17),
                                  QPointF(16.5, 21), QPointF(11, 21), QPointF(7, 16.5), QPointF(8, 15),
                                  QPointF(10, 16)}));
        break;
    case OrderGlyph::list:
        for (const qreal y : {6.0, 12.0, 18.0}) {
            p.drawPoint(QPointF(4.5, y));
            p.drawLine(QPointF(8, y), QPointF(20, y));
        }
        break;
    case OrderGlyph::bulletList:
        for (const qreal y : {6.0, 12.0, 18.0}) {
            // The stroke is at least 1.8 wide, so around a radius of 1.2 it covers 0.3 to 2.1 and
            // the ring looks almost like a solid bullet, larger than the dots of the plain list.
            p.drawEllipse(QPointF(5, y), 1.2, 1.2);
            p.drawLine(QPointF(9, y), QPointF(20, y));
        }
        break;
    case OrderGlyph::table:
        p.drawRect(QRectF(3.5, 5, 17, 14));
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(3.5, 14.2), QPointF(20.5, 14.2));
        p.drawLine(QPointF(9.5, 5), QPointF(9.5, 19));
        break;
    case OrderGlyph::box:
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20, 7), QPointF(20, 17), QPointF(12, 21), QPointF(4, 17),
                                 QPointF(4, 7)}));
        // The front edges of the lid meet at (12, 11), where the vertical edge below starts, which
        // turns the hexagon into a cube.
        p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(12, 11), QPointF(20, 7)}));
        p.drawLine(QPointF(12, 11), QPointF(12, 21));
        break;
    case OrderGlyph::truck:
        p.drawRect(QRectF(2.5, 6, 11, 10));
        p.drawPolyline(QPolygonF({QPointF(13.5, 9), QPointF(18, 9), QPointF(21, 12.5), QPointF(21, 16),
                                  QPointF(13.5, 16)}));
        p.drawEllipse(QPointF(7, 17.5), 1.8, 1.8);
        p.drawEllipse(QPointF(17, 17.5), 1.8, 1.8);
        break;
    case OrderGlyph::clock:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
        break;
    case OrderGlyph::chevronRight:
        p.drawPolyline(QPolygonF({QPointF(9.5, 6), QPointF(15.5, 12), QPointF(9.5, 18)}));
        break;
    case OrderGlyph::openInNew:
        // The frame is left open at the upper right, from (11, 4.5) to (19.5, 13), so that the
        // arrow can pass out through the corner.
        p.drawPolyline(QPolygonF({QPointF(11, 4.5), QPointF(4.5, 4.5), QPointF(4.5, 19.5), QPointF(19.5, 19.5),
                                  QPointF(19.5, 13)}));
        p.drawPolyline(QPolygonF({QPointF(14, 4.5), QPointF(19.5, 4.5), QPointF(19.5, 10)}));
        p.drawLine(QPointF(19.5, 4.5), QPointF(11, 13));
        break;
    case OrderGlyph::bag:
        p.drawRoundedRect(QRectF(4.5, 8, 15, 13), 2, 2);
        // The handle's arc ends at y 7.5, half a unit above the bag, and the round caps close the
        // gap.
        p.drawArc(QRectF(8.5, 3.5, 7, 8), 0, 180 * 16);
        break;
    case OrderGlyph::store:
        p.drawPolyline(QPolygonF({QPointF(3.5, 9.5), QPointF(5.5, 4.5), QPointF(18.5, 4.5), QPointF(20.5, 9.5)}));
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawPolyline(QPolygonF({QPointF(5, 9.5), QPointF(5, 19.5), QPointF(19, 19.5), QPointF(19, 9.5)}));
        p.drawRect(QRectF(8.5, 13, 4, 6.5));
        p.drawLine(QPointF(15, 13), QPointF(16.5, 13));
        break;
    case OrderGlyph::calendar:
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        p.drawPoint(QPointF(8.5, 14));
        p.drawPoint(QPointF(12, 14));
        p.drawPoint(QPointF(15.5, 14));
        break;
    case OrderGlyph::briefcase:
        p.drawRoundedRect(QRectF(3.5, 7.5, 17, 12), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(9, 7.5), QPointF(9, 5), QPointF(15, 5), QPointF(15, 7.5)}));
        p.drawLine(QPointF(3.5, 12.5), QPointF(20.5, 12.5));
        break;
    case OrderGlyph::checkCircle:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawPolyline(QPolygonF({QPointF(8, 12.2), QPointF(10.8, 15), QPointF(16, 9.5)}));
        break;
    }
}

} // namespace

// `draw` works in grid units from 0 to 24, whatever the size asked for, and finds the pen already
// set. It has to hold a callable, and `logicalSize` must be positive because the pen width divides
// by it.
QPixmap lineGlyphPixmap(int logicalSize, const QColor& color, qreal devicePixelRatio,
                        const std::function<void(QPainter&)>& draw) {
    // The pixmap is allocated in device pixels, and the ratio set on it lets the painter work in
    // logical ones. Size 20 at ratio 2 gives 40 × 40 pixels, while the scale below stays 20 / 24.
    QPixmap pixmap(QSize(logicalSize, logicalSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(logicalSize / kGrid, logicalSize / kGrid);
    // The width is in grid units and shrinks with the scale. At size 20 it is 1.8, or 1.5 logical
    // pixels; at size 12 the second term gives 2.4, or 1.2 pixels. Below size 16 that term takes
    // over and keeps small glyphs from fading.
    p.setPen(
        QPen(color, std::max(1.8, kGrid / logicalSize * 1.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return pixmap;
}

QPixmap orderGlyphPixmap(OrderGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return lineGlyphPixmap(logicalSize, color, devicePixelRatio, [glyph](QPainter& p) { drawGlyph(p, glyph); });
}

// Both pixmaps have the same logical size, so QIcon can pick the denser one for a high-density
// screen without the icon growing.
QIcon orderGlyphIcon(OrderGlyph glyph, int logicalSize, const QColor& color) {
    QIcon icon;
    icon.addPixmap(orderGlyphPixmap(glyph, logicalSize, color, 1.0));
    icon.addPixmap(orderGlyphPixmap(glyph, logicalSize, color, 2.0));
    return icon;
}

} // namespace qv
