/*
 * Paints one of three symbols in a single colour, scaled to a fixed square widget. The two disc
 * shapes are built as paths with the mark subtracted, while the cross is two plain pen strokes.
 */
#include "widgets/notices/notice_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

NoticeIcon::NoticeIcon(Shape shape, const QColor& color, int size, QWidget* parent)
    : QWidget(parent)
    , shape_(shape)
    , color_(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void NoticeIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = width();
    // Coordinates are fractions of the side, so shapes scale together: at size 24 the disc starts
    // near 2 and is about 20 across.
    const QRectF disc(s * 0.083, s * 0.083, s * 0.834, s * 0.834);
    QPen stroke(color_, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (shape_) {
    case Shape::error: {
        // A filled disc with the exclamation mark cut out.
        QPainterPath path;
        path.addEllipse(disc);
        QPainterPath mark;
        mark.addRoundedRect(QRectF(s * 0.455, s * 0.27, s * 0.09, s * 0.30), s * 0.045, s * 0.045);
        mark.addEllipse(QRectF(s * 0.45, s * 0.63, s * 0.10, s * 0.10));
        // Subtracting leaves a real hole, so the mark takes the colour of whatever lies behind the
        // icon.
        p.fillPath(path.subtracted(mark), color_);
        break;
    }
    case Shape::success: {
        QPainterPath path;
        path.addEllipse(disc);
        QPainterPath tick;
        tick.moveTo(s * 0.29, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.67);
        tick.lineTo(s * 0.72, s * 0.38);
        QPainterPathStroker stroker;
        stroker.setWidth(s * 0.09);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // An open line has no area to subtract, so the stroker first turns the tick into an
        // outline, 2.16 wide at size 24.
        p.fillPath(path.subtracted(stroker.createStroke(tick)), color_);
        break;
    }
    case Shape::cross:
        p.setPen(stroke);
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    }
}

} // namespace qv
