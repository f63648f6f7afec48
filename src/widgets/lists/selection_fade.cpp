/*
 * Turns a row's selection into a number from 0 to 1 and paints the card from it. bind() starts the
 * animation or jumps to its end, and the running animation asks the row to repaint.
 */
#include "widgets/lists/selection_fade.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QPainter>
#include <QWidget>

namespace qv {

SelectionFade::SelectionFade(QWidget* row) {
    fade_.setDuration(kDurationMs);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    QObject::connect(&fade_, &QVariantAnimation::valueChanged, row, qOverload<>(&QWidget::update));
}

void SelectionFade::bind(qint64 recordId, bool selected) {
    const bool same = boundId_ == recordId;
    boundId_ = recordId;
    // An unchanged selection leaves a running fade alone, even when the record changes.
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    fade_.stop();
    fade_.setDirection(selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (same) {
        fade_.start();
    } else {
        fade_.setCurrentTime(selected ? kDurationMs : 0);
    }
}

double SelectionFade::value() const {
    if (fade_.state() == QAbstractAnimation::Running) {
        return fade_.currentValue().toDouble();
    }
    return selected_ ? 1.0 : 0.0;
}

void SelectionFade::paintCard(QPainter& p, const QRect& rect) const {
    const AppColorScheme& c = AppTheme::current().colors;
    const double t = value();
    p.setRenderHint(QPainter::Antialiasing);
    const double border = 1.0 + t;
    // The pen is centred on the outline, so insetting by half its width (0.5 px plain, 1 px
    // selected) keeps the stroke inside rect.
    const QRectF box = QRectF(rect).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(mix(c.outlineVariant, c.primary, t), border));
    p.setBrush(mix(c.surface, mix(c.surface, c.primary, 0.08), t));
    p.drawRoundedRect(box, 12, 12);
}

} // namespace qv
