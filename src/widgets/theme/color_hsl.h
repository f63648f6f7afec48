#pragma once

#include <QColor>

namespace qv {

// Moves the HSL lightness by the amount (0..1), clamped to 0..1; hue, saturation and alpha stay.
QColor lighten(const QColor& color, double amount);
QColor darken(const QColor& color, double amount);
// The colour with its alpha set to the fraction (0..1).
QColor withAlpha(const QColor& color, double alpha);
// The colour a fraction `t` (0..1) of the way from `a` to `b`, alpha included.
QColor mix(const QColor& a, const QColor& b, double t);
// `top` at its own alpha painted over an opaque `bottom`.
QColor blendOver(const QColor& bottom, const QColor& top);

} // namespace qv
