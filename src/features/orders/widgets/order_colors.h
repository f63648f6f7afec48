#pragma once

#include <QColor>

namespace qv::order_colors {

// Fixed colours of the order-entry elements, the same in every theme.
inline const QColor blueGrey(0x60, 0x7D, 0x8B);
inline const QColor paleBlueGrey(0xEC, 0xEF, 0xF1);
inline const QColor darkOrange(0xE6, 0x51, 0x00);
inline const QColor paleOrange(0xFF, 0xF3, 0xE0);
inline const QColor lightOrange(0xFF, 0xE0, 0xB2);
inline const QColor grey(0x75, 0x75, 0x75);
inline const QColor green(0x2E, 0x7D, 0x32);

} // namespace qv::order_colors
