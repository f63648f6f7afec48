#pragma once

#include "features/auth/presentation/sign_in_card.h"

#include <functional>

namespace qv {

class ResponsiveBuilder;

// The one-card screens (PIN, user name, server setup): desktop, tablet portrait and tablet
// landscape show the desktop card over the flat tint, mobile its own card over the gradient. The
// form is kept by the caller and moved into whichever layout is shown.
struct CardScreenSpec {
    CardSizing desktop;
    CardSizing mobile;
    std::function<void()> onBack; // a top bar with a back arrow when set
};

ResponsiveBuilder* makeCardScreen(QWidget* form, CardScreenSpec spec, QWidget* parent);

} // namespace qv
