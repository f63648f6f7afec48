/*
 * Computes a complete AppTheme from a palette's two colours and the light or dark choice. build()
 * looks up the palette, derives the colour roles with lightScheme() or darkScheme(), and passes
 * them with a brand and a highlight colour to buildThemeData(), which fills in the type scale and
 * the component looks. Palette-dependent roles come from lightness shifts and alpha changes, while
 * neutral and error colours are fixed values. No state is kept between calls, but building asks
 * AppFonts for fonts, so the application object must exist.
 */
#include "widgets/theme/app_theme_builder.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/color_hsl.h"

namespace qv {

namespace {

// fromRgba keeps the alpha in the top byte; QColor's constructor from a QRgb would ignore it and
// make the colour opaque.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// These are set up during static initialisation, so a theme must not be built from another file's
// static objects.
const QColor kWhite = argb(0xFFFFFFFF);
const QColor kBlack = argb(0xFF000000);

AppTextStyle style(Typeface face, qreal size, int weight, qreal spacing, const QColor& color) {
    return {AppFonts::font(face, size, weight, spacing), color};
}

// Each weight used here has a bundled file of its own for its typeface. Another one, such as 500
// for Barlow Condensed, would be drawn with the nearest, 600.
AppTextTheme buildTextTheme(const QColor& ink) {
    using enum Typeface;
    AppTextTheme t;
    t.displayLarge = style(barlowCondensed, 57, 700, -0.25, ink);
    t.displayMedium = style(barlowCondensed, 45, 600, 0, ink);
    t.displaySmall = style(barlowCondensed, 36, 600, 0, ink);
    t.headlineLarge = style(barlowCondensed, 32, 700, 0.5, ink);
    t.headlineMedium = style(barlowCondensed, 28, 600, 0, ink);
    t.headlineSmall = style(barlowCondensed, 24, 600, 0, ink);
    t.titleLarge = style(barlowCondensed, 22, 600, 0.5, ink);
    t.titleMedium = style(nunitoSans, 16, 600, 0, ink);
    t.titleSmall = style(nunitoSans, 14, 600, 0, ink);
    t.bodyLarge = style(nunitoSans, 16, 400, 0, ink);
    t.bodyMedium = style(nunitoSans, 14, 400, 0, ink);
    t.bodySmall = style(nunitoSans, 12, 400, 0, ink);
    t.labelLarge = style(nunitoSans, 14, 700, 0.5, ink);
    t.labelMedium = style(nunitoSans, 12, 600, 0, ink);
    t.labelSmall = style(nunitoSans, 11, 600, 0.5, ink);
    return t;
}

// What both variants share once the scheme, brand B and highlight H are known.
AppTheme buildThemeData(const AppColorScheme& s, const QColor& brand, const QColor& highlight) {
    const bool dark = s.isDark;
    AppTheme t;
    t.colors = s;
    t.brand = brand;
    t.highlight = highlight;
    t.text = buildTextTheme(s.onSurface);

    t.appBar.background = dark ? s.surface : brand;
    t.appBar.foreground = dark ? s.onSurface : kWhite;
    t.appBar.shadow = withAlpha(kBlack, 0.26);
    t.appBar.titleFont = AppFonts::font(Typeface::barlowCondensed, 22, 600, 0.5);

    t.card.color = dark ? s.surfaceContainerHighest : kWhite;
    t.card.shadow = withAlpha(brand, 0.15);
    t.card.elevation = dark ? 1 : 2;
    t.card.radius = 12;

    t.filledButton.background = brand;
    t.filledButton.foreground = kWhite;
    t.filledButton.minHeight = 50;
    t.filledButton.radius = 10;
    t.filledButton.labelFont = AppFonts::font(Typeface::barlowCondensed, 18, 600, 1.0);

    // minHeight stays at 0 for this button; styleSheetFor writes its height of 40 px as a fixed
    // value.
    t.elevatedButton.background = s.primaryContainer;
    t.elevatedButton.foreground = s.onPrimaryContainer;
    t.elevatedButton.radius = 10;
    t.elevatedButton.labelFont = t.text.labelLarge.font;

    // The light fill has the same value as the light scheme's surface, so there only the border
    // sets an input apart from the page. Change both together to keep that.
    t.input.fill = dark ? s.surfaceContainerHighest : argb(0xFFF9F8F6);
    t.input.border = s.outlineVariant;
    t.input.focusedBorder = brand;
    t.input.errorBorder = s.error;
    t.input.label = s.onSurfaceVariant;
    t.input.floatingLabel = brand;
    t.input.floatingLabelFont = AppFonts::font(Typeface::nunitoSans, 12, 600);

    t.drawer.background = dark ? argb(0xFF1A1D21) : brand;
    t.divider.color = dark ? s.outlineVariant : withAlpha(kWhite, 0.15);
    t.divider.thickness = 0.5;

    t.scrollBar.thumb = s.outline;
    t.scrollBar.thumbHovered = withAlpha(highlight, 0.8);
    t.scrollBar.thumbDragged = highlight;
    t.scrollBar.thickness = 6;

    t.chip.background = withAlpha(brand, 0.7);
    t.chip.selected = brand;
    t.chip.checkMark = kWhite;
    // Brand on its own 70 % tint cannot be read; the label is a softer white than the chosen one's.
    t.chip.label = withAlpha(kWhite, 0.7);
    t.chip.selectedLabel = kWhite;
    t.chip.labelFont = AppFonts::font(Typeface::nunitoSans, 13, 400);

    t.snackBar.background = dark ? s.surfaceContainerHighest : brand;
    t.snackBar.text = kWhite;
    t.snackBar.radius = 10;
    t.snackBar.textFont = AppFonts::font(Typeface::nunitoSans, 14, 400);

    t.listTileForeground = dark ? s.onSurface : QColor();
    return t;
}

} // namespace

AppColorScheme AppThemeBuilder::lightScheme(const QColor& p, const QColor& a) {
    AppColorScheme s;
    s.isDark = false;
    s.primary = p;
    s.onPrimary = kWhite;
    s.secondary = a;
    s.onSecondary = kWhite;
    s.error = argb(0xFFB00020);
    s.onError = kWhite;
    s.surface = argb(0xFFF9F8F6);
    s.onSurface = argb(0xFF1A1C1E);
    s.primaryContainer = darken(p, 0.08);
    s.onPrimaryContainer = kWhite;
    // This is see-through at 12 %, so what it looks like depends on the surface it is painted
    // over.
    s.secondaryContainer = withAlpha(a, 0.12);
    s.onSecondaryContainer = darken(a, 0.25);
    s.tertiary = lighten(p, 0.25);
    s.onTertiary = kWhite;
    s.tertiaryContainer = lighten(p, 0.55);
    s.onTertiaryContainer = p;
    s.errorContainer = argb(0xFFFDE7E9);
    s.onErrorContainer = argb(0xFF690012);
    s.surfaceContainerHighest = argb(0xFFE5E3DF);
    s.onSurfaceVariant = argb(0xFF44474A);
    s.outline = argb(0xFF74777B);
    s.outlineVariant = argb(0xFFC4C7CB);
    s.shadow = kBlack;
    s.scrim = kBlack;
    s.inverseSurface = argb(0xFF2F3033);
    s.onInverseSurface = argb(0xFFF1F0EE);
    s.inversePrimary = lighten(p, 0.45);
    return s;
}

// Lifts the palette colours so that they stand out on a dark surface, with black as the ink on
// them. A primary of lightness 0.30 becomes 0.68 here, and its tertiary 0.80. The
// onTertiaryContainer shift of 0.8 is clamped at 1.0, so a primary of lightness 0.2 or more yields
// plain white there.
AppColorScheme AppThemeBuilder::darkScheme(const QColor& p, const QColor& a) {
    AppColorScheme s;
    s.isDark = true;
    s.primary = lighten(p, 0.38);
    s.onPrimary = kBlack;
    s.secondary = lighten(a, 0.18);
    s.onSecondary = kBlack;
    s.error = argb(0xFFCF6679);
    s.onError = kBlack;
    s.surface = argb(0xFF121417);
    s.onSurface = argb(0xFFE3E2E0);
    s.primaryContainer = darken(p, 0.05);
    s.onPrimaryContainer = lighten(p, 0.7);
    s.secondaryContainer = darken(a, 0.28);
    s.onSecondaryContainer = lighten(a, 0.7);
    s.tertiary = lighten(p, 0.5);
    s.onTertiary = kBlack;
    s.tertiaryContainer = darken(p, 0.15);
    s.onTertiaryContainer = lighten(p, 0.8);
    s.errorContainer = argb(0xFF93000A);
    s.onErrorContainer = argb(0xFFFFDAD6);
    s.surfaceContainerHighest = argb(0xFF2A2D30);
    s.onSurfaceVariant = argb(0xFFC4C7CB);
    s.outline = argb(0xFF8D9195);
    s.outlineVariant = argb(0xFF44474A);
    s.shadow = kBlack;
    s.scrim = kBlack;
    // The inverse pair is the surface pair swapped, with the same two values as onSurface and
    // surface above.
    s.inverseSurface = argb(0xFFE3E2E0);
    s.onInverseSurface = argb(0xFF121417);
    s.inversePrimary = p;
    return s;
}

// The dark brand and highlight repeat the shifts that darkScheme applies to primary and secondary,
// 0.38 and 0.18. Change them together, or the components drawn with the brand part from the
// scheme's primary. In the light variant both are the palette's colours unchanged.
AppTheme AppThemeBuilder::build(AppColorPalette palette, bool isDark) {
    const AppPaletteInfo& info = paletteInfo(palette);
    if (isDark) {
        return buildThemeData(darkScheme(info.primary, info.accent), lighten(info.primary, 0.38),
                              lighten(info.accent, 0.18));
    }
    return buildThemeData(lightScheme(info.primary, info.accent), info.primary, info.accent);
}

} // namespace qv
