#pragma once

#include <QEasingCurve>

namespace qv {

// The splash sequence as a function of the time since the splash was made: the 80 ms pause, the
// logo (900 ms), then at once the stagger (1400 ms), a 2800 ms hold and the endpoint check; the
// exit fade (500 ms) starts when the hold and the check are both over.
struct SplashTimeline {
    static constexpr int kPauseMs = 80;
    static constexpr int kLogoMs = 900;
    static constexpr int kStaggerMs = 1400;
    static constexpr int kHoldMs = 2800;
    static constexpr int kExitMs = 500;
    static constexpr int kShimmerMs = 1800;
    static constexpr int kDotsMs = 1200;
    static constexpr int kLogoEndMs = kPauseMs + kLogoMs;
    static constexpr int kHoldEndMs = kLogoEndMs + kHoldMs;
    static constexpr int kShortestMs = kHoldEndMs + kExitMs; // 4280

    // The time the exit fade starts, given when the check ended (or -1 while it runs).
    static qint64 exitStartMs(qint64 checkDoneAtMs);

    // Animation values at time t (ms), with the exit start known or -1.
    static double logoFade(qint64 t);
    static double logoScale(qint64 t);
    static double dividerWidth(qint64 t);
    static double companyFade(qint64 t);
    static double companySlide(qint64 t);
    static double taglineFade(qint64 t);
    static double taglineSlide(qint64 t);
    static double exitFade(qint64 t, qint64 exitStart);
    static double shimmerPhase(qint64 t);
    static double dotsPhase(qint64 t);
};

} // namespace qv
