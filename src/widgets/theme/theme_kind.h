#pragma once

class QWidget;

namespace qv {

// Component looks of the application style sheet that a widget opts into by kind; plain
// QPushButtons are filled buttons, inputs and scroll bars need nothing.
namespace ThemeKind {
inline constexpr const char* elevatedButton = "elevatedButton";
inline constexpr const char* chip = "chip"; // a checkable QPushButton
inline constexpr const char* textButton = "textButton"; // a QPushButton drawn as its label only
inline constexpr const char* card = "card"; // a QFrame
inline constexpr const char* drawer = "drawer";
inline constexpr const char* divider = "divider"; // a QFrame, 1 high or 1 wide
} // namespace ThemeKind

// Marks the widget with the kind ("qvKind" property) and re-polishes it.
void setThemeKind(QWidget* widget, const char* kind);

} // namespace qv
