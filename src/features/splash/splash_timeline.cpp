/*
 * Turns elapsed milliseconds into the values a splash frame is drawn with. Each public function
 * depends only on its arguments and the constants, so frames may be skipped or asked for in any
 * order. Time is first clamped to a 0..1 progress, or to a slice of the stagger run, and then bent
 * by a shared easing curve; the two phase functions loop instead.
 */
#include "features/splash/splash_timeline.h"

#include <QPointF>
#include <algorithm>

namespace qv {

namespace {

// The segment has to end at (1, 1), since a spline easing curve must finish at full progress.
QEasingCurve cubic(double x1, double y1, double x2, double y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

const QEasingCurve& easeOut() {
    static const QEasingCurve c = cubic(0.0, 0.0, 0.58, 1.0);
    return c;
}
const QEasingCurve& easeIn() {
    static const QEasingCurve c = cubic(0.42, 0.0, 1.0, 1.0);
    return c;
}
const QEasingCurve& easeOutBack() {
    static const QEasingCurve c = cubic(0.175, 0.885, 0.32, 1.275);
    return c;
}

// Progress 0..1 of a run that starts at `start` and lasts `length`.
double progress(qint64 t, qint64 start, qint64 length) {
    return std::clamp(static_cast<double>(t - start) / static_cast<double>(length), 0.0, 1.0);
}

// The part of the stagger run between the two fractions, mapped onto 0..1.
double staggerInterval(qint64 t, double from, double to) {
    // The fractions count from the end of the logo at 980 ms: 0.3 to 0.7 of 1400 ms runs from 1400
    // to 1960 ms.
    const double p = progress(t, SplashTimeline::kLogoEndMs, SplashTimeline::kStaggerMs);
    return std::clamp((p - from) / (to - from), 0.0, 1.0);
}

double lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

} // namespace

qint64 SplashTimeline::exitStartMs(qint64 checkDoneAtMs) {
    if (checkDoneAtMs < 0) {
        return -1;
    }
    // The hold ends at 3780 ms, so a check done at 1200 still gives 3780, one done at 5000 gives
    // 5000.
    return std::max<qint64>(kHoldEndMs, checkDoneAtMs);
}

double SplashTimeline::logoFade(qint64 t) {
    return easeOut().valueForProgress(progress(t, kPauseMs, kLogoMs));
}

double SplashTimeline::logoScale(qint64 t) {
    // The curve overshoots, so the scale passes 1.0 briefly before settling there.
    return lerp(0.7, 1.0, easeOutBack().valueForProgress(progress(t, kPauseMs, kLogoMs)));
}

double SplashTimeline::dividerWidth(qint64 t) {
    return easeOut().valueForProgress(staggerInterval(t, 0.0, 0.45));
}

double SplashTimeline::companyFade(qint64 t) {
    return easeOut().valueForProgress(staggerInterval(t, 0.3, 0.7));
}

double SplashTimeline::companySlide(qint64 t) {
    return lerp(0.6, 0.0, easeOut().valueForProgress(staggerInterval(t, 0.3, 0.7)));
}

double SplashTimeline::taglineFade(qint64 t) {
    return easeOut().valueForProgress(staggerInterval(t, 0.55, 0.95));
}

double SplashTimeline::taglineSlide(qint64 t) {
    return lerp(0.5, 0.0, easeOut().valueForProgress(staggerInterval(t, 0.55, 0.95)));
}

double SplashTimeline::exitFade(qint64 t, qint64 exitStart) {
    if (exitStart < 0) {
        return 1.0;
    }
    return 1.0 - easeIn().valueForProgress(progress(t, exitStart, kExitMs));
}

double SplashTimeline::shimmerPhase(qint64 t) {
    // Wraps every 1800 ms: t = 2250 gives 450 / 1800 = 0.25.
    return static_cast<double>(t % kShimmerMs) / kShimmerMs;
}

double SplashTimeline::dotsPhase(qint64 t) {
    return static_cast<double>(t % kDotsMs) / kDotsMs;
}

} // namespace qv
