#pragma once

#include "core/time/timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace qv {

// The app-wide detector of user inactivity: an event filter on the application that sees every
// pointer, wheel, touch and key event and the return of the application to the foreground. Each of
// them restarts the count; when the time-out passes without one it calls its callback once and waits
// for the next event before counting again. Time comes from the monotonic clock and the wait from
// makeTimer(), so a change of the wall clock moves nothing and tests move both by hand.
class IdleDetector : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // Created on first use, owned by the application object.
    static IdleDetector& instance();
    // Ends the app-wide detector; the next instance() makes a new one, its timer from the source then
    // installed.
    static void resetInstanceForTesting();

    explicit IdleDetector(QObject* parent = nullptr);
    ~IdleDetector() override;

    // Starts counting afresh with this callback and time-out, also when paused.
    void initialize(Callback onIdle, std::chrono::milliseconds timeout);
    // Stops counting; events are ignored until resume().
    void pause();
    // Restarts the count, but only when paused.
    void resume();

    bool isInitialized() const { return initialized_; }
    bool isPaused() const { return paused_; }
    // The time-out minus the time since the last activity seen, never below zero; zero before the
    // first initialize() and with a zero time-out.
    std::chrono::milliseconds remainingTime() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isUserActivity(const QEvent* event);
    void restartCount();
    void onTimer();
    qint64 elapsedMicroseconds() const;

    std::unique_ptr<Timer> timer_;
    Callback onIdle_;
    std::chrono::milliseconds timeout_{0};
    qint64 lastActivityUs_ = 0; // on the monotonic clock
    bool initialized_ = false;
    bool paused_ = false;
    bool counting_ = false;
};

} // namespace qv
