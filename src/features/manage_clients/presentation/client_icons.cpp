/*
 * Paints small one-colour icons in code, so they come out at any size, colour and pixel ratio
 * without image files. Coordinates are fractions of the logical side, which lets one set of
 * numbers serve every size. The painter starts out filling shapes with no outline, and the cases
 * that need lines switch to the pen themselves.
 */
#include "features/manage_clients/presentation/client_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

// Draws with whatever pen and brush the painter holds. The width of r scales the head and insets
// while the body also hangs on its top and bottom, so r should be square to keep the proportions.
void drawPerson(QPainter& p, const QRectF& r) {
    const qreal s = r.width();
    p.drawEllipse(QPointF(r.center().x(), r.top() + s * 0.32), s * 0.18, s * 0.18);
    QPainterPath body;
    body.moveTo(r.left() + s * 0.18, r.bottom() - s * 0.1);
    body.cubicTo(r.left() + s * 0.18, r.top() + s * 0.5, r.right() - s * 0.18, r.top() + s * 0.5,
                 r.right() - s * 0.18, r.bottom() - s * 0.1);
    body.closeSubpath();
    p.drawPath(body);
}

} // namespace

QPixmap clientPixmap(ClientGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // The buffer is in device pixels, but the painter below works in logical units once the ratio
    // is set: size 20 at ratio 1.5 gives 30 by 30 pixels, still drawn as 0 to 20.
    QPixmap pixmap(QSize(logicalSize, logicalSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = logicalSize;
    const QRectF box(0, 0, s, s);
    // Sizes up to 18 get the minimum stroke of 1.5; size 24 gets 2.
    QPen pen(color, std::max(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    switch (glyph) {
    case ClientGlyph::business:
        p.drawRect(QRectF(s * 0.2, s * 0.15, s * 0.4, s * 0.7));
        p.drawRect(QRectF(s * 0.6, s * 0.4, s * 0.22, s * 0.45));
        p.setBrush(Qt::transparent);
        // Clear mode erases what the shapes cover, so the windows become transparent holes in the
        // two filled blocks. The brush colour does not show; it just has to fill.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setBrush(Qt::black);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 2; ++col) {
                p.drawRect(QRectF(s * (0.27 + col * 0.16), s * (0.25 + row * 0.18), s * 0.09, s * 0.09));
            }
        }
        break;
    case ClientGlyph::person:
        drawPerson(p, box);
        break;
    case ClientGlyph::people:
        // The two boxes overlap and stick out at the sides, but the inset bodies span about -0.01
        // to 0.51 and 0.49 to 1.01 of the width, so they meet in the middle and practically fit.
        drawPerson(p, QRectF(-s * 0.15, s * 0.05, s * 0.8, s * 0.8));
        drawPerson(p, QRectF(s * 0.35, s * 0.05, s * 0.8, s * 0.8));
        break;
    case ClientGlyph::add:
    case ClientGlyph::clear:
        p.setPen(pen);
        if (glyph == ClientGlyph::add) {
            p.drawLine(QPointF(s / 2, s * 0.2), QPointF(s / 2, s * 0.8));
            p.drawLine(QPointF(s * 0.2, s / 2), QPointF(s * 0.8, s / 2));
        } else {
            p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
            p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        }
        break;
    case ClientGlyph::search:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.22, s * 0.22);
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.82, s * 0.82));
        break;
    case ClientGlyph::more:
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(s / 2, s * (0.25 + i * 0.25)), s * 0.08, s * 0.08);
        }
        break;
    case ClientGlyph::check:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(s * 0.2, s * 0.52), QPointF(s * 0.42, s * 0.74), QPointF(s * 0.8, s * 0.3)}));
        break;
    case ClientGlyph::label: {
        QPainterPath tag;
        tag.moveTo(s * 0.15, s * 0.3);
        tag.lineTo(s * 0.65, s * 0.3);
        tag.lineTo(s * 0.88, s * 0.5);
        tag.lineTo(s * 0.65, s * 0.7);
        tag.lineTo(s * 0.15, s * 0.7);
        tag.closeSubpath();
        p.drawPath(tag);
        break;
    }
    case ClientGlyph::trash:
        p.drawRect(QRectF(s * 0.25, s * 0.32, s * 0.5, s * 0.55));
        p.drawRect(QRectF(s * 0.18, s * 0.2, s * 0.64, s * 0.08));
        p.drawRect(QRectF(s * 0.4, s * 0.12, s * 0.2, s * 0.08));
        break;
    }
    return pixmap;
}

} // namespace qv
