#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace qv {

// Lets one asynchronous handler veto the closing of the application's window. With no handler
// registered the window closes at once; with one, the close waits for its answer and happens only
// on true. The home shell registers its sign-out question while it is mounted.
class WindowCloseGuard : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<bool>()>;

    // Intercepts close requests of this window (the root window at start-up). Once per window.
    static void attach(QWidget* window);
    // Replaces the current handler.
    static void registerHandler(Handler handler);
    static void unregister();
    static bool hasHandler();

private:
    explicit WindowCloseGuard(QWidget* window);
    static WindowCloseGuard* guardOf(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QCoro::Task<> askThenClose();

    QPointer<QWidget> window_;
    bool asking_ = false;
    bool approved_ = false;
};

} // namespace qv
