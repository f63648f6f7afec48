#include "widgets/window/window_close_guard.h"

#include "core/async/spawn.h"

#include <QCloseEvent>
#include <QWidget>

namespace qv {

namespace {
WindowCloseGuard::Handler& handlerSlot() {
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
    handlerSlot() = std::move(handler);
}

void WindowCloseGuard::unregister() {
    handlerSlot() = nullptr;
}

bool WindowCloseGuard::hasHandler() {
    return static_cast<bool>(handlerSlot());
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
    if (watched != window_ || event->type() != QEvent::Close || !hasHandler()) {
        return QObject::eventFilter(watched, event);
    }
    if (approved_) {
        approved_ = false;
        return false;
    }
    event->ignore();
    if (!asking_) {
        spawn(askThenClose());
    }
    return true;
}

QCoro::Task<> WindowCloseGuard::askThenClose() {
    QPointer<WindowCloseGuard> self = this;
    asking_ = true;
    const Handler handler = handlerSlot();
    const bool mayClose = co_await handler();
    if (!self) {
        co_return;
    }
    asking_ = false;
    if (mayClose && window_) {
        approved_ = true;
        window_->close();
    }
}

} // namespace qv
