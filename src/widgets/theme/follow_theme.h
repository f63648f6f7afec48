#pragma once

#include "widgets/theme/app_theme.h"

#include <QPalette>
#include <functional>

class QObject;
class QWidget;

namespace qv {

using ThemeColor = std::function<QColor(const AppTheme&)>;

// Runs `apply` now and after every theme change while `owner` lives. Widgets that put theme
// colours, fonts or icons on themselves in code do it through these, never once when built.
void followTheme(QObject* owner, std::function<void()> apply);
// Keeps one palette role of the widget at a colour of the theme.
void followThemeColor(QWidget* widget, QPalette::ColorRole role, ThemeColor color);
// Keeps the widget's style sheet at one made from the theme.
void followThemeStyleSheet(QWidget* widget, std::function<QString(const AppTheme&)> sheet);

} // namespace qv
