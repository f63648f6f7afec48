/*
 * Maps a work-order status to a colour and draws it as a pill-shaped badge. Colour, size and
 * painting are free functions, so code with just a painter can draw the same badge; the widget at
 * the end adds a stored status, a size hint and repainting. The size and the painting use the same
 * font, which makes the text fit the pill.
 */
#include "features/equipment_maintenance/widgets/em_work_order_status.h"

#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qv {

namespace {

constexpr QRgb kStatusDoneGreen = 0xFF4CAF50;
constexpr int kBadgePadH = 8;
constexpr int kBadgePadV = 3;

QFont statusBadgeFont() { return AppFonts::font(Typeface::nunitoSans, 11, 700); }

} // namespace

QColor emWorkOrderStatusColor(const QString& status, const AppTheme& theme) {
    // Compared in lower case, so "In Progress" and "in progress" get the same colour. An empty or
    // unknown status falls through to the neutral outline colour.
    const QString s = status.toLower();
    if (s == QLatin1String("open")) {
        return theme.colors.error;
    }
    if (s == QLatin1String("in progress")) {
        return theme.colors.primary;
    }
    if (s == QLatin1String("closed") || s == QLatin1String("completed")) {
        // A fixed green that doesn't change with the theme, unlike the other status colours.
        return QColor::fromRgba(kStatusDoneGreen);
    }
    return theme.colors.outline;
}

QSize emWorkOrderStatusBadgeSize(const QString& status) {
    const QFontMetricsF metrics(statusBadgeFont());
    return {fittedTextWidth(statusBadgeFont(), status) + 2 * kBadgePadH,
            int(std::ceil(metrics.height())) + 2 * kBadgePadV};
}

void paintEmWorkOrderStatusBadge(QPainter& painter, const QRectF& rect, const QString& status, const AppTheme& theme) {
    const QColor color = emWorkOrderStatusColor(status, theme);
    // Paired with restore at the end, so the caller's pen, font and render hints are unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.8 border, which keeps the stroke inside the rectangle.
    const QRectF pill = rect.adjusted(0.4, 0.4, -0.4, -0.4);
    // Half the height gives fully round ends: a badge 21 high has a pill of 20.2 and a radius of
    // 10.1. The cap of 20 matters only for pills taller than 40.
    const qreal radius = qMin(pill.height() / 2, 20.0);
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    painter.fillPath(path, withAlpha(color, 0.12));
    QPen border(withAlpha(color, 0.40));
    border.setWidthF(0.8);
    painter.setPen(border);
    painter.drawPath(path);
    painter.setFont(statusBadgeFont());
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, status);
    painter.restore();
}

EmWorkOrderStatusBadge::EmWorkOrderStatusBadge(QString status, QWidget* parent)
    : QWidget(parent)
    , status_(std::move(status)) {
    setObjectName(QStringLiteral("emWorkOrderStatusBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this, [this] { update(); });
}

void EmWorkOrderStatusBadge::setStatus(const QString& status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    // The size policy is fixed to the size hint, which depends on the text, so the layout has to
    // ask for it again.
    updateGeometry();
    update();
}

QSize EmWorkOrderStatusBadge::sizeHint() const { return emWorkOrderStatusBadgeSize(status_); }

void EmWorkOrderStatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintEmWorkOrderStatusBadge(painter, QRectF(rect()), status_);
}

} // namespace qv
