/*
 * Turns an arc by advancing an angle on a timer and repainting. Show and hide events start and
 * stop the timer, so a hidden spinner causes no wakeups and resumes from its last angle.
 */
#include "widgets/notices/spinner.h"

#include <QPainter>

namespace qv {

Spinner::Spinner(const QColor& color, int size, QWidget* parent)
    : QWidget(parent)
    , color_(color) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Steps of 8 degrees make a full turn in 45 ticks, about 720 ms.
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

void Spinner::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width() * 0.1;
    p.setPen(QPen(color_, w, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    // Qt counts arcs in sixteenths of a degree, anticlockwise; the negated start makes it turn
    // clockwise.
    p.drawArc(r, -angle_ * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void Spinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace qv
