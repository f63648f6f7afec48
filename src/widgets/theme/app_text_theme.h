#pragma once

#include <QColor>
#include <QFont>

namespace qv {

struct AppTextStyle {
    QFont font;
    QColor color;

    friend bool operator==(const AppTextStyle&, const AppTextStyle&) = default;
};

// The type scale; every role in the scheme's onSurface colour.
struct AppTextTheme {
    AppTextStyle displayLarge, displayMedium, displaySmall;
    AppTextStyle headlineLarge, headlineMedium, headlineSmall;
    AppTextStyle titleLarge, titleMedium, titleSmall;
    AppTextStyle bodyLarge, bodyMedium, bodySmall;
    AppTextStyle labelLarge, labelMedium, labelSmall;

    friend bool operator==(const AppTextTheme&, const AppTextTheme&) = default;
};

} // namespace qv
