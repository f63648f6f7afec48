#pragma once

namespace qv {

// Plugs the application's presence hub, navigator and snack-bar host into the sign-in session, which
// reaches them only through its own small interfaces.
void wireSession();

} // namespace qv
