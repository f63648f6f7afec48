/*
 * Makes the labels, buttons and rule that the sign-in screens share. Fonts and sizes are set once
 * at creation, while colours are registered through the theme helpers as functions that read the
 * theme when they run. Each widget is returned as a raw pointer, owned by its parent if one was
 * given and otherwise by the caller until it is placed in a layout or parent.
 */
#include "features/auth/presentation/sign_in_style.h"

#include "features/auth/presentation/sign_in_icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qv::signin {

// The colour is taken by value, so the caller's own colour keeps its alpha.
QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

QLabel* title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps QLabel from reading markup in the string as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::font(Typeface::barlowCondensed, 30, 700));
    followThemeColor(label, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurface; });
    return label;
}

QLabel* subtitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 14));
    followThemeColor(label, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    setThemeKind(line, ThemeKind::divider);
    return line;
}

QPushButton* textButton(const QString& text, std::optional<SignInIcon> icon, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    if (icon) {
        button->setIconSize(QSize(18, 18));
    }
    // Icon and style sheet are rebuilt together because both have the primary colour baked in. The
    // lambda looks up the current theme itself instead of capturing colours that would go stale.
    followTheme(button, [button, icon] {
        const AppColorScheme& colors = AppTheme::current().colors;
        if (icon) {
            button->setIcon(signInIcon(*icon, colors.primary, 18));
        }
        // HexArgb keeps the alpha in the hover colour, which the plain name() would drop: an alpha
        // of 0.08 becomes the leading 14 in #14rrggbb.
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; min-height: 36px;"
                           " padding: 0 8px; font-weight: 600; }"
                           "QPushButton:hover { background: %2; }")
                .arg(colors.primary.name(), withAlpha(colors.primary, 0.08).name(QColor::HexArgb)));
    });
    button->setFont(AppFonts::font(Typeface::nunitoSans, 14, 600));
    return button;
}

QPushButton* filledButton(const QString& text, int height, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(height);
    // The button stretches sideways but not upwards. `height` is a lower limit, so a larger size
    // hint still makes the button taller.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoDefault(true); // Enter on the focused button presses it, as Space does
    return button;
}

} // namespace qv::signin
