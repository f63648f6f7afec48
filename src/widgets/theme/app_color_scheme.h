/*
 * Holds one variant's colours and its dark flag as plain values, which AppThemeBuilder fills and
 * the palette and style sheet read.
 */
#pragma once

#include <QColor>

namespace qv {

// The named colour roles every screen draws with.
struct AppColorScheme {
    bool isDark = false;
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor error, onError;
    QColor surface, onSurface;
    QColor primaryContainer, onPrimaryContainer;
    QColor secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary;
    QColor tertiaryContainer, onTertiaryContainer;
    QColor errorContainer, onErrorContainer;
    QColor surfaceContainerHighest, onSurfaceVariant;
    QColor outline, outlineVariant;
    QColor shadow, scrim;
    QColor inverseSurface, onInverseSurface;
    QColor inversePrimary;

    // QColor also compares how a colour is stored, so an HSL colour differs from its RGB twin.
    friend bool operator==(const AppColorScheme&, const AppColorScheme&) = default;
};

} // namespace qv
