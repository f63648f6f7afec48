/*
 * Holds back a window's close event until an asynchronous question is answered. The first close is
 * ignored and starts askThenClose; a yes sets approved_ and closes the window again, and that
 * second event passes. The handler is shared by all guards, while the asking_ and approved_ flags
 * belong to one window.
 */
#include "widgets/window/window_close_guard.h"

#include <QTimer>

#include "core/async/spawn.h"

#include <QCloseEvent>
#include <QWidget>

namespace qv {

namespace {
WindowCloseGuard::Handler& closeHandlerSlot() {
    static WindowCloseGuard::Handler handler;
    return handler;
}
} // namespace

void WindowCloseGuard::attach(QWidget* window) {
    if (window != nullptr && guardOf(window) == nullptr) {
        new WindowCloseGuard(window); // owned by the window
    }
}

void WindowCloseGuard::registerHandler(Handler handler) {
    closeHandlerSlot() = std::move(handler);
}

void WindowCloseGuard::unregister() {
    closeHandlerSlot() = nullptr;
}

bool WindowCloseGuard::hasHandler() {
    return static_cast<bool>(closeHandlerSlot());
}

WindowCloseGuard::WindowCloseGuard(QWidget* window)
    : QObject(window)
    , window_(window) {
    setObjectName(QStringLiteral("windowCloseGuard"));
    window->installEventFilter(this);
}

WindowCloseGuard* WindowCloseGuard::guardOf(QWidget* window) {
    return window->findChild<WindowCloseGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::Close) {
        return QObject::eventFilter(watched, event);
    }
    if (approved_) {
        // The approval is good for one close; the next one asks again.
        approved_ = false;
        return false;
    }
    if (!hasHandler()) {
        return QObject::eventFilter(watched, event);
    }
    event->ignore();
    // Further close requests while the question is open are refused without asking twice.
    if (!asking_) {
        spawn(askThenClose());
    }
    return true;
}

QCoro::Task<> WindowCloseGuard::askThenClose() {
    // The window, and this guard with it, may be destroyed during the wait, so no member may be
    // touched afterwards until this is checked.
    QPointer<WindowCloseGuard> self = this;
    asking_ = true;
    // A copy, so that unregistering or replacing the handler during the wait does not destroy the
    // function being run.
    const Handler handler = closeHandlerSlot();
    bool mayClose = false;
    std::exception_ptr failure;
    try {
        mayClose = co_await handler();
    } catch (...) {
        failure = std::current_exception(); // the question must not stay "asked" for ever
    }
    if (!self) {
        co_return;
    }
    asking_ = false;
    // Rethrown only after asking_ is reset; the window stays open and a later close can ask again.
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (mayClose && window_) {
        approved_ = true;
        // Not from inside the close event that asked, which Qt would ignore.
        QTimer::singleShot(0, window_, &QWidget::close);
    }
}

} // namespace qv
