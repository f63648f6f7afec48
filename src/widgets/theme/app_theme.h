#pragma once

#include "widgets/theme/app_color_scheme.h"
#include "widgets/theme/app_text_theme.h"

#include <QColor>
#include <QFont>

namespace qv {

// The complete look of one palette in one variant: colour roles, type scale and the looks of the
// components that all screens inherit. Built by AppThemeBuilder; the one in use is current().
struct AppTheme {
    AppColorScheme colors;
    AppTextTheme text;
    QColor brand;     // app bar, buttons, focus: the primary colour of the variant
    QColor highlight; // scroll-bar thumb while dragged

    struct AppBarLook {
        QColor background, foreground, shadow;
        QFont titleFont;
    } appBar;
    struct CardLook {
        QColor color, shadow;
        qreal elevation = 0, radius = 12;
    } card;
    struct ButtonLook {
        QColor background, foreground;
        qreal minHeight = 0, radius = 10;
        QFont labelFont;
    } filledButton, elevatedButton;
    struct InputLook {
        QColor fill, border, focusedBorder, errorBorder, label, floatingLabel;
        qreal radius = 10, borderWidth = 1.2, focusedBorderWidth = 2;
        int paddingH = 16, paddingV = 14;
        QFont floatingLabelFont;
    } input;
    struct DrawerLook {
        QColor background;
    } drawer;
    struct DividerLook {
        QColor color;
        qreal thickness = 0.5;
    } divider;
    struct ScrollBarLook {
        QColor thumb, thumbHovered, thumbDragged;
        int thickness = 6;
    } scrollBar;
    struct ChipLook {
        QColor background, selected, checkMark, label, selectedLabel;
        QFont labelFont;
    } chip;
    struct SnackBarLook {
        QColor background, text;
        qreal radius = 10;
        QFont textFont;
    } snackBar;
    // List tiles: the colour of their icons and text, invalid to keep the defaults.
    QColor listTileForeground;

    // The theme in use: set by applyTheme, navy light until then.
    static const AppTheme& current();
};

} // namespace qv
