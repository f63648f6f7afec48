#pragma once

class QWidget;

namespace qv {

// Scrolls every scroll area that holds the widget, innermost first, until the whole widget lies in
// the part of the area's view that no foot bar covers, with a little air around it; a widget taller
// than that part shows its top. A widget inside a labelled field brings the whole field (its label
// and its message too).
void scrollWholeIntoView(QWidget* widget);

// From its first call on, a widget that takes the focus from the keyboard (Tab, Backtab, a
// shortcut) is scrolled whole into view, on pages as in dialogs and sheets. The root window calls it.
void keepFocusInView();

} // namespace qv
