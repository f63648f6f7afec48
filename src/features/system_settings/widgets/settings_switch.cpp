/*
 * Paints an on/off switch by hand over QAbstractButton, which handles clicks, keys and the checked
 * state. The constructor fixes the size, and paintEvent() derives its shapes from the widget's
 * rectangle and reads the current theme at each paint.
 */
#include "features/system_settings/widgets/settings_switch.h"

#include "widgets/theme/app_theme.h"

#include <QPainter>

namespace qv {

SettingsSwitch::SettingsSwitch(const QString& objectName, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(objectName);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize SettingsSwitch::sizeHint() const {
    return {48, 28};
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(theme.colors.outline, 1.5));
    painter.setBrush(isChecked() ? theme.colors.primary : theme.colors.surfaceContainerHighest);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 48 x 28 the track runs from x = 1 to 47 and is 22 high: checked, the knob is 16 wide at
    // 47 - 3 - 16 = 28; unchecked, it is 12 wide at 6.
    const qreal d = isChecked() ? track.height() - 6 : track.height() - 10;
    const qreal x = isChecked() ? track.right() - 3 - d : track.left() + 5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? theme.colors.onPrimary : theme.colors.outline);
    painter.drawEllipse(QRectF(x, track.center().y() - d / 2, d, d));
    if (hasFocus()) {
        painter.setPen(QPen(theme.colors.primary, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
}

} // namespace qv
