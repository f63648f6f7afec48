/*
 * Turns an AppTheme into what Qt widgets understand, a QPalette and one application-wide style
 * sheet, and installs both along with the body font. applyTheme() hands the state to CurrentTheme,
 * which builds the theme, calls back to have it installed and then signals the change. Widgets
 * pick a look through the qvKind and qvError properties, which the selectors in the sheet match.
 * The sheet and inputFieldHeight() share the same padding and rounding helpers, so the computed
 * height of an input follows the styled one.
 */
#include "widgets/theme/apply_theme.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/focus_ring.h"
#include "widgets/theme/theme_kind.h"
#include "widgets/theme/wheel_guard.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>

namespace qv {

namespace {

// Alpha is written as a fraction with three decimals, so 15 % becomes 0.150.
QString css(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
}

// A font as style-sheet properties; letter spacing has no style-sheet form and stays at the face's own.
QString cssFont(const QFont& f) {
    // Only the first family is written, so the sans-serif fallback that AppFonts adds is not
    // carried into the sheet. The font must have been given a pixel size, as pixelSize() is -1 for
    // one set in points.
    return QStringLiteral("font-family: \"%1\"; font-size: %2px; font-weight: %3;")
        .arg(f.families().value(0, f.family()))
        .arg(f.pixelSize())
        .arg(f.weight());
}

int px(qreal width) {
    return qMax(1, qRound(width));
}

// The vertical padding of an input: the focused border is thicker, so the padding gives way to it
// and the text stays where it was.
int inputPaddingV(const AppTheme& t, bool focused) {
    // With a padding of 14, a border of 1.2 and a focused border of 2, this is 14 - 2 + 1 = 13 at
    // rest and 14 - 2 + 0 = 12 in focus. Adding the border drawn in each state, 1 or 2, gives 14
    // both times.
    return t.input.paddingV - px(t.input.focusedBorderWidth) + (focused ? 0 : px(t.input.borderWidth));
}

} // namespace

// Takes the larger frame of the two states, so the field fits its text whether focused or not.
// With the default sizes both are 14, and a text 22 px high gives 22 + 2 * 14 = 50. It measures
// bodyLarge because the sheet sets that font on inputs; change the two together.
int inputFieldHeight(const AppTheme& t) {
    const QFontMetricsF metrics(t.text.bodyLarge.font);
    const int frame = std::max(inputPaddingV(t, false) + px(t.input.borderWidth),
                               inputPaddingV(t, true) + px(t.input.focusedBorderWidth));
    return int(std::ceil(metrics.ascent() + metrics.descent())) + 2 * frame;
}

// Qt does not match style-sheet selectors again when a property changes. Unpolishing and polishing
// makes the new kind take effect on a widget that is already styled.
void setThemeKind(QWidget* widget, const char* kind) {
    widget->setProperty("qvKind", QString::fromLatin1(kind));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QPalette paletteFor(const AppTheme& t) {
    const AppColorScheme& s = t.colors;
    QPalette p;
    p.setColor(QPalette::Window, s.surface);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, t.input.fill);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerHighest);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.surfaceContainerHighest);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Highlight, t.brand);
    // The dark brand is a lightened colour, so selected text on it uses the scheme's dark ink
    // instead of white.
    p.setColor(QPalette::HighlightedText, s.isDark ? s.onPrimary : QColor(Qt::white));
    p.setColor(QPalette::Link, t.brand);
    p.setColor(QPalette::LinkVisited, s.tertiary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Light, s.surfaceContainerHighest.lighter(110));
    p.setColor(QPalette::Midlight, s.surfaceContainerHighest);
    p.setColor(QPalette::Mid, s.outlineVariant);
    p.setColor(QPalette::Dark, s.outline);
    p.setColor(QPalette::Shadow, s.shadow);
    const QColor disabledInk = withAlpha(s.onSurface, 0.38);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // The calls above set a role for all colour groups at once, so this override for disabled
        // widgets has to come after them.
        p.setColor(QPalette::Disabled, role, disabledInk);
    }
    return p;
}

// Builds the sheet by appending rules, and their order matters: where two matching selectors weigh
// the same, the later one wins. A property selector weighs as much as a state such as :hover, so
// the qvKind rules stand after the plain button rules. Chained arg() calls fill the lowest number
// still open, so they must follow the numbering of the places. The arrow icon is chosen by the
// lightness of the surface: the light scheme's is about 247 and takes on_light, the dark one's
// about 20 and takes on_dark.
QString styleSheetFor(const AppTheme& t) {
    const AppColorScheme& s = t.colors;
    QString q;
    // Filled buttons: the default look of every push button.
    q += QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                        " min-height: %4px; padding: 0 20px; %5 }")
             .arg(css(t.filledButton.background), css(t.filledButton.foreground))
             .arg(px(t.filledButton.radius))
             .arg(px(t.filledButton.minHeight))
             .arg(cssFont(t.filledButton.labelFont));
    // lighter(112) multiplies the colour's HSV value by 1.12 and darker(112) divides by it, so a
    // value of 100 becomes 112 under the pointer and about 89 when pressed.
    q += QStringLiteral("QPushButton:hover { background: %1; }")
             .arg(css(t.filledButton.background.lighter(112)));
    // A pressed button is usually hovered too, so this rule must stay after the hover rule to win.
    q += QStringLiteral("QPushButton:pressed { background: %1; }")
             .arg(css(t.filledButton.background.darker(112)));
    q += QStringLiteral("QPushButton:disabled { background: %1; color: %2; }")
             .arg(css(withAlpha(s.onSurface, 0.12)), css(withAlpha(s.onSurface, 0.38)));
    q += QStringLiteral("QPushButton[qvKind=\"%1\"] { background: %2; color: %3; border-radius: %4px;"
                        " min-height: 40px; %5 }")
             .arg(QString::fromLatin1(ThemeKind::elevatedButton), css(t.elevatedButton.background),
                  css(t.elevatedButton.foreground))
             .arg(px(t.elevatedButton.radius))
             .arg(cssFont(t.elevatedButton.labelFont));
    q += QStringLiteral(
             "QPushButton[qvKind=\"%1\"] { background: %2; color: %3; border-radius: 8px; min-height: 32px;"
             " padding: 0 12px; %4 }")
             .arg(QString::fromLatin1(ThemeKind::chip), css(t.chip.background), css(t.chip.label),
                  cssFont(t.chip.labelFont));
    // The bold weight replaces the 400 of the chip's label font, so a chosen chip differs by more
    // than its colour.
    q += QStringLiteral("QPushButton[qvKind=\"%1\"]:checked { background: %2; color: %3; font-weight: 700; }")
             .arg(QString::fromLatin1(ThemeKind::chip), css(t.chip.selected), css(t.chip.selectedLabel));
    // A text button has its own hover and pressed rules because it shows a tint of the brand, 8 %
    // and 16 %, in place of the filled button's solid colours.
    q += QStringLiteral("QPushButton[qvKind=\"%1\"] { background: transparent; color: %2; padding: 0 12px; }"
                        "QPushButton[qvKind=\"%1\"]:hover { background: %3; }"
                        "QPushButton[qvKind=\"%1\"]:pressed { background: %4; }"
                        "QPushButton[qvKind=\"%1\"]:disabled { background: transparent; }")
             .arg(QString::fromLatin1(ThemeKind::textButton), css(t.brand), css(withAlpha(t.brand, 0.08)),
                  css(withAlpha(t.brand, 0.16)));
    // Inputs: filled, outlined, rounded; the focused border in the brand colour.
    const QString inputs =
        QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox,"
                       " QDateEdit, QTimeEdit, QDateTimeEdit");
    // The selector list goes in as the first argument, and the padding is the resting one from
    // inputPaddingV(), which leaves room for the thicker focused border.
    q += QStringLiteral("%1 { background: %2; color: %3; border: %4px solid %5; border-radius: %6px;"
                        " padding: %7px %8px; %9 }")
             .arg(inputs, css(t.input.fill), css(s.onSurface))
             .arg(px(t.input.borderWidth))
             .arg(css(t.input.border))
             .arg(px(t.input.radius))
             .arg(inputPaddingV(t, false))
             .arg(t.input.paddingH)
             .arg(cssFont(t.text.bodyLarge.font));
    // The drop-down's arrow without the platform style's separator line beside it.
    q +=
        QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
                       " width: 24px; border: none; }"
                       "QComboBox::down-arrow { image: url(:/assets/icons/arrow_drop_down_%1.svg);"
                       " width: 24px; height: 24px; }")
            .arg(s.surface.lightness() >= 128 ? QStringLiteral("on_light") : QStringLiteral("on_dark"));
    // Its list opens under the field with every item in view (up to ten), not as a clipped menu.
    q += QStringLiteral("QComboBox { combobox-popup: 0; }"
                        "QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3;"
                        " outline: none; padding: 4px 8px; }"
                        "QComboBox QAbstractItemView::item { min-height: 36px; }"
                        "QComboBox QAbstractItemView::item:selected { background: %4; color: %2; }")
             .arg(css(s.surface), css(s.onSurface), css(t.input.border), css(withAlpha(s.primary, 0.12)));
    QString focused = inputs;
    // Each comma gets the state put before it, and the last selector, which has no comma after it,
    // gets its state from the template below. The result reads "QLineEdit:focus, ...
    // QDateTimeEdit:focus". This holds only while no selector contains a comma itself.
    focused.replace(QStringLiteral(","), QStringLiteral(":focus,"));
    // The side padding shrinks as the border grows: 16 beside a 1 px border at rest, 16 - 2 + 1 =
    // 15 beside a 2 px one in focus. The text starts 17 px in both times and does not jump.
    q += QStringLiteral("%1:focus { border: %2px solid %3; padding: %4px %5px; }")
             .arg(focused)
             .arg(px(t.input.focusedBorderWidth))
             .arg(css(t.input.focusedBorder))
             .arg(inputPaddingV(t, true))
             .arg(t.input.paddingH - px(t.input.focusedBorderWidth) + px(t.input.borderWidth));
    // Every input a form marks invalid, multi-line ones and drop-downs too.
    QString invalid = inputs;
    invalid.replace(QStringLiteral(","), QStringLiteral("[qvError=\"true\"],"));
    // This weighs the same as the focus rule and comes later, so an invalid input keeps the error
    // colour while focused, at the focused border's width.
    q += QStringLiteral("%1[qvError=\"true\"] { border-color: %2; }").arg(invalid, css(t.input.errorBorder));
    // Cards, drawer, dividers.
    q += QStringLiteral("QFrame[qvKind=\"%1\"] { background: %2; border-radius: %3px; }")
             .arg(QString::fromLatin1(ThemeKind::card), css(t.card.color))
             .arg(px(t.card.radius));
    q += QStringLiteral("QWidget[qvKind=\"%1\"] { background: %2; }")
             .arg(QString::fromLatin1(ThemeKind::drawer), css(t.drawer.background));
    // The line is held to one pixel here; the theme's divider thickness is not read.
    q += QStringLiteral("QFrame[qvKind=\"%1\"] { background: %2; border: none; max-height: 1px; }")
             .arg(QString::fromLatin1(ThemeKind::divider), css(t.divider.color));
    // Scroll bars: always shown, 6 thick; the thumb lights up under the pointer and while dragged.
    const int thick = t.scrollBar.thickness;
    q += QStringLiteral("QScrollBar:vertical { width: %1px; background: %2; margin: 0; border: none; }"
                        "QScrollBar:horizontal { height: %1px; background: %2; margin: 0; border: none; }")
             .arg(thick)
             .arg(css(withAlpha(s.outline, 0.15)));
    // The radius is half the bar's thickness, 6 / 2 = 3, which rounds the thumb's ends fully. The
    // minimum of 24 px keeps the thumb large enough to grab when the content is very long.
    q += QStringLiteral(
             "QScrollBar::handle { background: %1; border-radius: %2px; min-height: 24px; min-width: 24px; }"
             "QScrollBar::handle:hover { background: %3; }"
             "QScrollBar::handle:pressed { background: %4; }")
             .arg(css(t.scrollBar.thumb))
             .arg(thick / 2)
             .arg(css(t.scrollBar.thumbHovered), css(t.scrollBar.thumbDragged));
    // Zero-sized line buttons remove the arrows at the ends, and the empty page areas let the
    // bar's own tint show through.
    q += QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    q += QStringLiteral("QToolTip { background: %1; color: %2; border: none; padding: 4px 8px; }")
             .arg(css(s.inverseSurface), css(s.onInverseSurface));
    return q;
}

// Runs at start and again on every change, so the two install() calls must bear being repeated.
// Loading the fonts first only brings forward what building the first theme would do anyway.
void applyTheme(QApplication& app, const ThemeState& state) {
    AppFonts::ensureLoaded();
    WheelGuard::install(app);
    FocusRing::install(app);
    // Fusion draws every control from the palette, so both variants look the same on every desktop.
    if (app.style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // The callback runs inside set(), after the new theme is stored and before changed() is sent,
    // so theme() already returns the new one. It also runs when the state is unchanged, which gets
    // the look installed at start even if the state equals the default.
    CurrentTheme::instance().set(state, [&app] {
        const AppTheme& theme = CurrentTheme::instance().theme();
        app.setFont(theme.text.bodyMedium.font);
        app.setPalette(paletteFor(theme));
        app.setStyleSheet(styleSheetFor(theme));
    });
}

} // namespace qv
