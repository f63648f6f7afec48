/*
 * Sets up a page widget with a theme-coloured background and an app bar, and hands its layout back
 * for the caller to fill.
 */
#include "features/equipment_maintenance/widgets/em_sub_page.h"

#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/theme/follow_theme.h"

#include <QVBoxLayout>

namespace qv {

QVBoxLayout* emSubPageColumn(QWidget* page, const QString& subtitle) {
    page->setAutoFillBackground(true);
    followThemeColor(page, QPalette::Window, [](const AppTheme& t) { return t.colors.surface; });
    auto* column = new QVBoxLayout(page);
    // No margins or spacing, so the app bar reaches the page's edges and callers bring their own
    // gaps.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), subtitle, {}, page));
    return column;
}

} // namespace qv
