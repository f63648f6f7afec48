/*
 * Builds a card's title strip as one row: icon, stretching title, optional trailing widget. The
 * layout is fixed once, while the colours and the icon pixmap are set only in the theme callback,
 * so both come from the same scheme.
 */
#include "features/equipment_maintenance/widgets/pm_card_header.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>

namespace qv {

QWidget* pmCardHeader(const QString& objectName, std::function<QPixmap(const QColor&, qreal)> icon,
                      const QString& title, QWidget* trailing, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(objectName);
    header->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto* glyph = new QLabel(header);
    auto* name = new PlainLabel(title, header);
    name->setObjectName(objectName + QStringLiteral("Title"));
    name->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 600));
    row->addWidget(glyph);
    row->addWidget(name, 1);
    // A null trailing leaves just icon and title; otherwise the header becomes the widget's parent
    // and so deletes it.
    if (trailing) {
        trailing->setParent(header);
        row->addWidget(trailing);
    }
    // The callback owns the icon function, since it runs after this call has returned.
    followTheme(header, [header, glyph, icon = std::move(icon)] {
        const AppColorScheme& c = CurrentTheme::instance().theme().colors;
        QColor fill = c.primaryContainer;
        fill.setAlpha(180);
        // The #name selector keeps the background off child widgets. HexArgb is needed because the
        // plain name() drops the alpha, and 180 of 255 is about 71% opaque.
        header->setStyleSheet(QStringLiteral("#%1 { background: %2; border-top-left-radius: 12px;"
                                             " border-top-right-radius: 12px; } #%1 QLabel { color: %3; }")
                                  .arg(header->objectName(), fill.name(QColor::HexArgb), c.onPrimaryContainer.name()));
        glyph->setPixmap(icon(c.onPrimaryContainer, header->devicePixelRatioF()));
    });
    return header;
}

} // namespace qv
