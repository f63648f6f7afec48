/*
 * Turns schedule values into display text and draws the priority chip. The badge widget and rows
 * that paint themselves share sizeFor and paint, so the chip looks the same in both.
 */
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"

#include "features/equipment_maintenance/utils/pm_schedule_format.h"
#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace qv {

QString pmTitleText(const QString& title) {
    return title.isEmpty() ? QStringLiteral("(Untitled)") : title;
}

QString pmPriorityText(const QString& priority) {
    return priority.isEmpty() ? QStringLiteral("Medium") : priority;
}

QString pmNameOrDash(const QString& name) {
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QString pmLongDate(const DateTime& date) {
    // The day is taken in local time, so an instant near midnight can show a different date than
    // it has in UTC.
    return QLocale(QLocale::English).toString(date.toLocal().date(), QStringLiteral("ddd, MMM d, yyyy"));
}

QString pmShortDate(const DateTime& date) {
    return QLocale(QLocale::English).toString(date.toLocal().date(), QStringLiteral("MMM d, yyyy"));
}

PmPriorityBadge::PmPriorityBadge(int pixelSize, QWidget* parent)
    : QWidget(parent)
    , font_(AppFonts::font(Typeface::nunitoSans, pixelSize, 700)) {
    setObjectName(QStringLiteral("pmPriorityBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives a new badge the "Medium" text, so it has a valid size before the first real priority
    // arrives.
    setPriority({});
}

void PmPriorityBadge::setPriority(const QString& priority) {
    priority_ = priority;
    text_ = pmPriorityText(priority);
    updateGeometry();
    update();
}

QSizeF PmPriorityBadge::sizeFor(const QString& text, const QFont& font) {
    return {qreal(fittedTextWidth(font, text) + 16), std::ceil(QFontMetricsF(font).height()) + 6};
}

QSize PmPriorityBadge::sizeHint() const {
    // toSize rounds to the nearest pixel, so one more is added to keep the edge from being cut.
    return sizeFor(text_, font_).toSize() + QSize(1, 1);
}

void PmPriorityBadge::paint(QPainter& p, const QRectF& rect, const QString& text, const QColor& color,
                            const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = color;
    fill.setAlphaF(0.12);
    QColor border = color;
    border.setAlphaF(0.4);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // Half a pixel inwards keeps the 1-pixel border, which is centred on its path, inside the
    // rectangle.
    const QRectF chip = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    p.setPen(color);
    p.setFont(font);
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

void PmPriorityBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSizeF size = sizeFor(text_, font_);
    // The colour is looked up at paint time, so it follows the current theme.
    paint(p, QRectF(QPointF(0, (height() - size.height()) / 2), size), text_,
          pmPriorityColor(priority_, AppTheme::current().colors), font_);
}

} // namespace qv
