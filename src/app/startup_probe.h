#pragma once

namespace qv {

class SplashScreen;

// With QV_STARTUP_PROBE set, prints the time from process start to the splash's first frame and
// the resident memory then; with QV_STARTUP_PROBE=exit the client quits after printing.
void installStartupProbe(SplashScreen* splash);

} // namespace qv
