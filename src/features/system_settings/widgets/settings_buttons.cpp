/*
 * Makes push buttons whose look comes from style sheets built out of theme colours. Both public
 * functions start from one helper that sets name, cursor and height, then attach a style sheet
 * builder to the theme. The outlined kind also draws its icon as a pixmap, which the sheet cannot
 * colour.
 */
#include "features/system_settings/widgets/settings_buttons.h"

#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/follow_theme.h"

#include <QPushButton>

namespace qv {

namespace {

// Writes a colour as style sheet text with alpha from 0 to 255. The alpha held by the colour
// itself is ignored: black with alpha 40 gives "rgba(0,0,0,40)".
QString rgba(QColor color, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

QPushButton* button(const QString& objectName, const QString& text, QWidget* parent) {
    // Qt takes a single "&" in button text as a mnemonic mark, so each one is doubled: "A & B" is
    // passed as "A && B" and shows as "A & B".
    auto* b = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    return b;
}

} // namespace

QPushButton* settingsTonalButton(const QString& objectName, const QString& text, QWidget* parent) {
    QPushButton* b = button(objectName, text, parent);
    followThemeStyleSheet(b, [](const AppTheme& theme) {
        const QColor ink = theme.colors.primary;
        // The radius of 19 is half the minimum height of 38, which makes the ends round. A change
        // to one needs the other changed too.
        return QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:19px;padding:0 20px;"
                              "font-weight:600;}QPushButton:hover{background:%3;}"
                              "QPushButton:disabled{background:%4;color:%5;}")
            .arg(rgba(ink, 40), ink.name(), rgba(ink, 60), rgba(theme.colors.onSurface, 20),
                 rgba(theme.colors.onSurface, 97));
    });
    return b;
}

QPushButton* settingsOutlinedButton(const QString& objectName, const QString& text, const QByteArray& glyph,
                                    std::function<QColor(const AppTheme&)> color, QWidget* parent) {
    QPushButton* b = button(objectName, text, parent);
    // Calling an empty std::function throws, so an unset colour falls back to primary here, for
    // both the sheet and the icon.
    const auto colorOf = [color](const AppTheme& theme) { return color ? color(theme) : theme.colors.primary; };
    followThemeStyleSheet(b, [colorOf](const AppTheme& theme) {
        const QColor ink = colorOf(theme);
        return QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;border-radius:19px;"
                              "padding:0 20px;font-weight:600;}QPushButton:hover{background:%2;}"
                              "QPushButton:disabled{color:%3;border-color:%3;}")
            .arg(ink.name(), rgba(ink, 20), rgba(ink, 110));
    });
    if (!glyph.isEmpty()) {
        followTheme(b, [b, glyph, colorOf] {
            QColor ink = colorOf(AppTheme::current());
            if (!b->isEnabled()) {
                // The same alpha as the disabled text and border in the sheet above, so icon and
                // label fade alike.
                ink.setAlpha(110);
            }
            b->setIcon(QIcon(strokedGlyph(glyph, 18, ink, b->devicePixelRatioF())));
        });
    }
    return b;
}

} // namespace qv
