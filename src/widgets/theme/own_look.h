#pragma once

#include "widgets/theme/app_theme.h"

#include <QColor>
#include <functional>

class QWidget;

namespace qv {

// Colours a single widget carries under the application style sheet. A palette or font set in code
// does not hold there: the sheet's rules for buttons win over it, and every re-polish (a theme
// change, a style sheet set on an ancestor) puts back the palette and font the widget had when it
// was first polished. An own look lives in the widget's own style sheet instead, which outranks the
// application's whatever its rules, and follows the theme. Invalid colours keep the application's.
// Colours apply while the widget is enabled, so a disabled control keeps the theme's disabled look.
struct OwnLook {
    QColor text;
    QColor background;
    QColor border; // a 1-px line around the widget
    bool italic = false;

    friend bool operator==(const OwnLook&, const OwnLook&) = default;
};

using OwnLookOf = std::function<OwnLook(const AppTheme&)>;

// Gives the widget its look, worked out again on every theme change; a later call replaces the
// earlier one (cheap when nothing changes, so list rows may call it on every bind). The widget's
// own style sheet belongs to the look from then on.
void setOwnLook(QWidget* widget, OwnLookOf look);
// The look the widget carries now (empty when it has none).
OwnLook ownLook(const QWidget* widget);

} // namespace qv
