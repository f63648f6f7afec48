/*
 * Supplies the colours and date text the fulfillment widgets share, reading the theme at each
 * call. A colour handed out or set earlier does not follow a later theme change by itself.
 */
#include "features/order_fulfillment/widgets/of_row_style.h"

#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"

#include <QLocale>
#include <QPalette>
#include <QWidget>

namespace qv::of_row_style {

QColor mutedText() {
    return CurrentTheme::instance().theme().colors.onSurfaceVariant;
}

void setMuted(QWidget* widget) {
    QPalette palette = widget->palette();
    // Both text roles are set, as widgets differ in which one they draw with.
    palette.setColor(QPalette::WindowText, mutedText());
    palette.setColor(QPalette::Text, mutedText());
    widget->setPalette(palette);
}

QColor highlight() {
    return withAlpha(CurrentTheme::instance().theme().colors.primary, 0.06);
}

QString shortDate(const std::optional<DateTime>& date) {
    if (!date || !date->isValid()) {
        return kDash;
    }
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The day is taken after toLocal(), so the same moment can show different dates in different
    // time zones.
    return english.toString(date->toLocal().date(), QStringLiteral("MMM dd, yyyy"));
}

} // namespace qv::of_row_style
