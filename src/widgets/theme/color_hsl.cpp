/*
 * Small colour arithmetic for the theme code: lightness shifts made through HSL, alpha
 * replacement, and two ways of combining colours channel by channel.
 */
#include "widgets/theme/color_hsl.h"

#include <algorithm>

namespace qv {

namespace {

// Clamping loses the excess, so lighten and darken do not always undo each other: 0.9 raised by
// 0.25 stops at 1.0, and lowering it again gives 0.75. The result goes back to RGB form, which
// QColor's comparison takes into account.
QColor shiftLightness(const QColor& color, double delta) {
    const QColor hsl = color.toHsl();
    const double lightness = std::clamp(hsl.lightnessF() + delta, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
}

} // namespace

QColor lighten(const QColor& color, double amount) {
    return shiftLightness(color, amount);
}

QColor darken(const QColor& color, double amount) {
    return shiftLightness(color, -amount);
}

// Replaces the alpha the colour had and does not multiply by it.
QColor withAlpha(const QColor& color, double alpha) {
    QColor c = color;
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor blendOver(const QColor& bottom, const QColor& top) {
    const double a = top.alphaF();
    auto mix = [a](double b, double t) { return t * a + b * (1.0 - a); };
    return QColor::fromRgbF(mix(bottom.redF(), top.redF()), mix(bottom.greenF(), top.greenF()),
                            mix(bottom.blueF(), top.blueF()), 1.0);
}

} // namespace qv
