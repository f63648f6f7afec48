/*
 * Two helpers that build the foot of a form: a bar with an empty row for the page to fill, and a
 * button styled for it. Both read their colours once, when called, and do not follow a later theme
 * change.
 */
#include "widgets/elements/form_footer.h"

#include "widgets/layout/foot_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace qv {

QWidget* formFooterBar(const QString& objectName, QHBoxLayout*& row, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(objectName);
    bar->setFixedHeight(64);
    markFootBar(bar);
    // A plain child widget does not paint its palette's Window colour unless this is on.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, AppTheme::current().colors.surface);
    bar->setPalette(palette);
    // Handed back through the reference, replacing whatever the caller's pointer held; the bar
    // owns the layout.
    row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    return bar;
}

QPushButton* formFooterButton(const QString& text, const QString& objectName, const QColor& background,
                              const QColor& foreground, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumSize(150, 44);
    button->setFont(AppFonts::font(Typeface::barlowCondensed, 16, 700));
    button->setCursor(Qt::PointingHandCursor);
    // name() gives #rrggbb, so any transparency in the two colours is dropped.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                         " border-radius: 8px; padding: 0 16px; }")
                              .arg(background.name(), foreground.name()));
    return button;
}

} // namespace qv
