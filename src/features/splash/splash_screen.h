#pragma once

#include "core/models/base_result.h"
#include "core/time/timer.h"

#include <QCoroTask>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <utility>

namespace qv {

// The first screen: a short branded animation while the endpoint check runs, then a fade out and
// the server setup page (no endpoint, or the check failed) or the sign-in page in its place. Its
// time is the process's monotonic clock and its waits are the process's timers.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QCoro::Task<BaseResult> endpointCheck, QWidget* parent = nullptr);

    // Theme colours (followed from the current theme): the primary one gives the dark background,
    // the secondary one the discs and the divider.
    void setColors(const QColor& primary, const QColor& secondary);
    // The logo picture (the still company logo); without one the splash draws its own emblem.
    void setLogo(const QPixmap& logo);

    // Time since it was made, the t of its timeline.
    qint64 elapsedMs() const;
    std::optional<BaseResult> checkResult() const { return result_; }
    bool isCheckDone() const { return checkDoneAtMs_ >= 0; }
    bool hasLeft() const { return left_; }
    // The route it leads to once the check is known.
    QString nextRoute() const;

    static constexpr const char* kProductName = "QUARVEL";
    static constexpr const char* kFirmLine = "HALVANE MEAT PACKING";
    static constexpr const char* kVersion = "1.0.3.0";

signals:
    void firstFramePainted();
    // Just before it hands over to the next page.
    void leaving(const QString& route);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followTheme();
    static QCoro::Task<> resolveInit(QPointer<SplashScreen> self, QCoro::Task<BaseResult> check);
    void tick();
    void checkDone(std::optional<BaseResult> result);
    void leave();
    void readLogo();
    // The background for the current size and colours, painted once for all frames.
    const QPixmap& background();
    void paintBackground(QPainter& p) const;
    void paintLines(QPainter& p, const QRectF& r) const;
    void paintColumn(QPainter& p, qint64 t);
    void paintEmblem(QPainter& p, const QRectF& box) const;
    void paintDivider(QPainter& p, const QRectF& bar, qint64 t) const;
    void paintDots(QPainter& p, const QPointF& centre, qint64 t) const;

    qint64 startUs_;
    CallbackTimer frameTimer_{[this] { tick(); }};
    CallbackTimer exitTimer_{[this] { leave(); }}; // the end of the exit fade
    QColor primary_ = QColor(0xFF1B2A3B);
    QColor secondary_ = QColor(0xFFC0392B);
    QPixmap logo_;
    bool logoRead_ = false;
    QPixmap background_;
    std::pair<QColor, QColor> backgroundColors_;
    std::optional<BaseResult> result_;
    qint64 checkDoneAtMs_ = -1;
    bool left_ = false;
    bool painted_ = false;
};

} // namespace qv
