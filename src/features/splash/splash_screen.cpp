#include "features/splash/splash_screen.h"

#include "core/async/spawn.h"
#include "core/time/monotonic_clock.h"
#include "features/splash/splash_timeline.h"
#include "widgets/navigation/navigator.h"
#include "widgets/elements/ruk_logo_lottie.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/current_theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace qv {

namespace {

constexpr qreal kLogoSize = 180;
constexpr qreal kDividerWidth = 220;
constexpr qreal kLineStep = 28;
constexpr std::chrono::milliseconds kFrame{16};

QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(alpha);
    return c;
}

QFont displayFont(qreal pixelSize, int weight, qreal spacing) {
    QFont f(QStringLiteral("Barlow Condensed"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

} // namespace

SplashScreen::SplashScreen(QCoro::Task<BaseResult> endpointCheck, QWidget* parent)
    : QWidget(parent)
    , startUs_(monotonicNow().count()) {
    setObjectName(QStringLiteral("splashScreen"));
    frameTimer_.start(kFrame);
    followTheme();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &SplashScreen::followTheme);
    // There is no native start-up image on the desktop to remove: the window first shows this.
    spawn(resolveInit(this, std::move(endpointCheck)));
}

QCoro::Task<> SplashScreen::resolveInit(QPointer<SplashScreen> self, QCoro::Task<BaseResult> check) {
    std::optional<BaseResult> result;
    try {
        result = co_await std::move(check);
    } catch (const std::exception&) {
        result.reset(); // a failed check (settings that do not read) counts as no endpoint
    }
    if (self) {
        self->checkDone(result);
    }
}

qint64 SplashScreen::elapsedMs() const {
    return (monotonicNow().count() - startUs_) / 1000;
}

void SplashScreen::checkDone(std::optional<BaseResult> result) {
    result_ = std::move(result);
    checkDoneAtMs_ = elapsedMs();
    const qint64 exitEnd = SplashTimeline::exitStartMs(checkDoneAtMs_) + SplashTimeline::kExitMs;
    exitTimer_.start(std::chrono::milliseconds(std::max<qint64>(exitEnd - checkDoneAtMs_, 0)));
}

void SplashScreen::followTheme() {
    const AppColorScheme& colors = CurrentTheme::instance().theme().colors;
    setColors(colors.primary, colors.secondary);
}

void SplashScreen::setColors(const QColor& primary, const QColor& secondary) {
    primary_ = primary;
    secondary_ = secondary;
    update();
}

void SplashScreen::setLogo(const QPixmap& logo) {
    logo_ = logo;
    logoRead_ = true;
    update();
}

void SplashScreen::readLogo() {
    if (!std::exchange(logoRead_, true)) {
        logo_ = RukLogoLottie(kLogoSize).grab();
    }
}

QString SplashScreen::nextRoute() const {
    return result_ && result_->status == 1 ? routes::login : routes::loginSettings;
}

void SplashScreen::tick() {
    frameTimer_.start(kFrame);
    update();
}

void SplashScreen::leave() {
    left_ = true;
    const QString route = nextRoute();
    emit leaving(route);
    if (Navigator* nav = Navigator::of(this)) {
        nav->pushReplacementNamed(route, PageTransition::fade(400));
    }
}

void SplashScreen::paintEvent(QPaintEvent*) {
    const qint64 t = elapsedMs();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fading out shows the window's own background, the ground the next page fades in on.
    p.setOpacity(SplashTimeline::exitFade(t, SplashTimeline::exitStartMs(checkDoneAtMs_)));
    // The first frame is painted straight; the later ones reuse the background painted once.
    if (painted_) {
        p.drawPixmap(0, 0, background());
    } else {
        paintBackground(p);
    }
    paintColumn(p, t);
    if (!std::exchange(painted_, true)) {
        emit firstFramePainted();
    }
}

const QPixmap& SplashScreen::background() {
    const qreal ratio = devicePixelRatioF();
    if (background_.size() != size() * ratio || backgroundColors_ != std::pair(primary_, secondary_)) {
        background_ = QPixmap(size() * ratio);
        background_.setDevicePixelRatio(ratio);
        backgroundColors_ = {primary_, secondary_};
        QPainter painter(&background_);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBackground(painter);
    }
    return background_;
}

void SplashScreen::paintBackground(QPainter& p) const {
    const QRectF r = rect();
    QColor base = primary_.toHsl();
    base.setHslF(base.hslHueF(), base.hslSaturationF(), base.lightnessF() * 0.45);
    QLinearGradient gradient(r.topLeft(), r.bottomRight());
    gradient.setColorAt(0.0, base);
    gradient.setColorAt(0.55, primary_.darker(130));
    gradient.setColorAt(1.0, base);
    p.fillRect(r, gradient);

    p.save();
    paintLines(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(secondary_, 0.10));
    p.drawEllipse(QPointF(r.width() * 0.88, r.height() * 0.12), r.width() * 0.28, r.width() * 0.28);
    p.setBrush(withAlpha(secondary_, 0.07));
    p.drawEllipse(QPointF(r.width() * 0.08, r.height() * 0.92), r.width() * 0.20, r.width() * 0.20);
    p.restore();
}

void SplashScreen::paintLines(QPainter& p, const QRectF& r) const {
    // The lines run along x + y = k · kLineStep, so the pattern repeats every kLineStep across and
    // down: one tile with the lines that cross it fills the window, where antialiasing every line
    // across the whole window was the dearest part of the first frame.
    const QPen pen(withAlpha(Qt::white, 0.035), 1);
    const qreal ratio = p.device()->devicePixelRatioF();
    const qreal tilePixels = kLineStep * ratio;
    if (tilePixels != std::round(tilePixels)) {
        // A tile of part pixels would not repeat exactly.
        p.setPen(pen);
        for (qreal c = 0; c < r.width() + r.height(); c += kLineStep) {
            p.drawLine(QPointF(c - r.height(), r.height()), QPointF(c, 0));
        }
        return;
    }
    QPixmap tile(static_cast<int>(tilePixels), static_cast<int>(tilePixels));
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    // The tile's own diagonal and the two lines through its corners, each running past its edges.
    for (const qreal c : {0.0, kLineStep, 2 * kLineStep}) {
        painter.drawLine(QPointF(c + 1, -1), QPointF(c - kLineStep - 1, kLineStep + 1));
    }
    painter.end();
    p.drawTiledPixmap(r, tile);
}

void SplashScreen::paintColumn(QPainter& p, qint64 t) {
    const qreal logoFade = SplashTimeline::logoFade(t);
    const qreal barW = kDividerWidth * SplashTimeline::dividerWidth(t);
    const qreal company = SplashTimeline::companyFade(t);
    const qreal tagline = SplashTimeline::taglineFade(t);
    // During the opening pause nothing of the column shows yet: the first frame needs none of its
    // fonts and texts.
    if (logoFade <= 0 && barW <= 0 && company <= 0 && tagline <= 0) {
        return;
    }
    const QFont nameFont = displayFont(56, QFont::Bold, 14);
    const QFont firmFont = displayFont(16, QFont::DemiBold, 5);
    const qreal nameH = QFontMetricsF(nameFont).height();
    const qreal firmH = QFontMetricsF(firmFont).height();
    const qreal total = kLogoSize + 28 + 2 + 22 + nameH + 6 + firmH + 26 + 8;
    const qreal cx = width() / 2.0;
    qreal y = (height() - total) / 2.0;
    const qreal outer = p.opacity();

    // Logo: fades in and grows from 70 %, overshooting a little.
    // It shows only once the opening pause is over, so it is read then, not before the first frame.
    if (logoFade > 0) {
        readLogo();
        p.save();
        p.setOpacity(outer * logoFade);
        const qreal s = kLogoSize * SplashTimeline::logoScale(t);
        const QRectF logoBox(cx - s / 2, y + (kLogoSize - s) / 2, s, s);
        if (logo_.isNull()) {
            paintEmblem(p, logoBox);
        } else {
            p.drawPixmap(logoBox, logo_, logo_.rect());
        }
        p.restore();
    }
    y += kLogoSize + 28;

    paintDivider(p, QRectF(cx - barW / 2, y, barW, 2), t);
    y += 2 + 22;

    p.save();
    p.setOpacity(outer * company);
    p.setFont(nameFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, y + nameH * SplashTimeline::companySlide(t), width(), nameH), Qt::AlignCenter,
               QString::fromLatin1(kProductName));
    p.restore();
    y += nameH + 6;

    p.save();
    p.setOpacity(outer * tagline);
    p.setFont(firmFont);
    p.setPen(withAlpha(Qt::white, 0.78));
    p.drawText(QRectF(0, y + firmH * SplashTimeline::taglineSlide(t), width(), firmH), Qt::AlignCenter,
               QString::fromLatin1(kFirmLine));
    y += firmH + 26;
    paintDots(p, QPointF(cx, y + 4), t);

    QFont versionFont = font();
    versionFont.setPixelSize(12);
    p.setFont(versionFont);
    p.setPen(withAlpha(Qt::white, 0.38));
    p.drawText(QRectF(0, height() - 44, width(), 20), Qt::AlignCenter, QString::fromLatin1(kVersion));
    p.restore();
}

void SplashScreen::paintEmblem(QPainter& p, const QRectF& box) const {
    // Our own mark: a light ring around a disc in the secondary colour with a bold initial.
    const qreal ring = box.width() * 0.045;
    p.setPen(QPen(withAlpha(Qt::white, 0.92), ring));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(ring, ring, -ring, -ring));
    const QRectF inner =
        box.adjusted(box.width() * 0.16, box.height() * 0.16, -box.width() * 0.16, -box.height() * 0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(secondary_);
    p.drawEllipse(inner);
    p.setPen(Qt::white);
    p.setFont(displayFont(inner.height() * 0.62, QFont::Bold, 0));
    p.drawText(inner, Qt::AlignCenter, QStringLiteral("Q"));
}

void SplashScreen::paintDivider(QPainter& p, const QRectF& bar, qint64 t) const {
    if (bar.width() <= 0) {
        return;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(secondary_, 0.85));
    p.drawRoundedRect(bar, 1, 1);
    // A light band that sweeps across the bar once per shimmer cycle.
    const qreal band = 60;
    const qreal x = bar.left() - band + (bar.width() + band) * SplashTimeline::shimmerPhase(t);
    QLinearGradient shine(QPointF(x, 0), QPointF(x + band, 0));
    shine.setColorAt(0.0, withAlpha(Qt::white, 0.0));
    shine.setColorAt(0.5, withAlpha(Qt::white, 0.85));
    shine.setColorAt(1.0, withAlpha(Qt::white, 0.0));
    p.setClipRect(bar);
    p.fillRect(bar, shine);
    p.restore();
}

void SplashScreen::paintDots(QPainter& p, const QPointF& centre, qint64 t) const {
    // Three dots light up in turn, dot 0 first, within each cycle.
    const double phase = SplashTimeline::dotsPhase(t);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const double local = std::fmod(phase - i / 3.0 + 1.0, 1.0);
        const double glow = local < 0.5 ? std::sin(local * 2 * M_PI / 2) : 0.0;
        p.setBrush(withAlpha(Qt::white, 0.3 + 0.7 * glow));
        p.drawEllipse(QPointF(centre.x() + (i - 1) * 16, centre.y()), 3.5 + glow, 3.5 + glow);
    }
}

} // namespace qv
