/*
 * Ties theme-dependent settings to the theme's change signal: each helper wraps its setter in a
 * callable that runs once at once and then on each change. The owner is the connection's context,
 * so Qt drops the callable when the owner is destroyed.
 */
#include "widgets/theme/follow_theme.h"

#include "widgets/theme/current_theme.h"

#include <QWidget>

namespace qv {

void followTheme(QObject* owner, std::function<void()> apply) {
    // Must run before the next statement, which moves the function away.
    apply();
    QObject::connect(&CurrentTheme::instance(), &CurrentTheme::changed, owner, std::move(apply));
}

void followThemeColor(QWidget* widget, QPalette::ColorRole role, ThemeColor color) {
    followTheme(widget, [widget, role, color = std::move(color)] {
        // Starts from the widget's present palette, so the other roles keep their colours.
        QPalette palette = widget->palette();
        palette.setColor(role, color(AppTheme::current()));
        widget->setPalette(palette);
    });
}

void followThemeStyleSheet(QWidget* widget, std::function<QString(const AppTheme&)> sheet) {
    followTheme(widget, [widget, sheet = std::move(sheet)] { widget->setStyleSheet(sheet(AppTheme::current())); });
}

} // namespace qv
