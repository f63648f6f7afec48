/*
 * Assembles the main window: one navigator fills it, and the notice layers lie over it as
 * siblings. The first window made registers itself as the application's, which is what lookups
 * without a widget fall back to. Overlays are raised again whenever a popup opens or the loading
 * overlay appears. A close request is refused at first while an asynchronous handler decides, and
 * is repeated once approved.
 */
#include "widgets/navigation/root_window.h"

#include "core/async/spawn.h"
#include "widgets/layout/scroll_into_view.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/loader_layer.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/notices/snack_bar_host.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

namespace qv {

namespace {
// The pointer clears itself when the window is destroyed, so lookups then give null and a later
// window can take the place.
QPointer<RootWindow>& appRoot() {
    static QPointer<RootWindow> root;
    return root;
}
} // namespace

// Creation order matters: a later child stacks above earlier ones, and the navigator and the
// dialog host each take an object made before them.
RootWindow::RootWindow(QWidget* parent)
    : QWidget(parent)
    , observer_(new RouteObserver(this))
    , navigator_(new Navigator(routes_, *observer_, this))
    , snackBars_(new SnackBarHost(this))
    , dialogs_(new DialogHost(this, navigator_))
    , loading_(new LoadingOverlay(this))
    , loader_(new LoaderLayer(this)) {
    setObjectName(QStringLiteral("rootWindow"));
    setWindowTitle(QStringLiteral("Quarvel"));
    keepFocusInView();
    // A running attempt under an overlay must finish where it began: back waits for it.
    navigator_->setBackBlocker(
        [this] { return loader_->isRaised() || loading_->mode() != LoadingOverlay::Mode::hidden; });
    connect(dialogs_, &DialogHost::popupOpened, this, &RootWindow::keepOverlaysOnTop);
    connect(loading_, &LoadingOverlay::shown, this, &RootWindow::keepOverlaysOnTop);
    if (!appRoot()) {
        appRoot() = this;
    }
}

RootWindow::~RootWindow() {
    // Popups first: their awaiting coroutines resume while every service is still there.
    delete dialogs_;
    dialogs_ = nullptr;
}

RootWindow* RootWindow::of(const QWidget* context) {
    if (context) {
        // For a loose widget, window() is the widget's own top level, so the cast fails and the
        // application's window answers.
        if (auto* root = qobject_cast<RootWindow*>(context->window())) {
            return root;
        }
    }
    return instance();
}

RootWindow* RootWindow::instance() {
    return appRoot();
}

SnackBarService& RootWindow::snackBars() {
    return *snackBars_;
}
DialogService& RootWindow::dialogs() {
    return *dialogs_;
}
LoadingOverlayService& RootWindow::loading() {
    return *loading_;
}

// The loader is raised last, so it ends above the loading overlay when both are up.
void RootWindow::keepOverlaysOnTop() {
    if (loading_->mode() != LoadingOverlay::Mode::hidden) {
        loading_->raise();
    }
    if (loader_->isRaised()) {
        loader_->raise();
    }
}

void RootWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    navigator_->setGeometry(rect());
    snackBars_->relayout();
}

void RootWindow::closeEvent(QCloseEvent* event) {
    if (!closeHandler_ || closeApproved_) {
        event->accept();
        return;
    }
    event->ignore();
    // Further close requests are ignored while one question is still open, so the handler never
    // runs twice at once.
    if (!askingToClose_) {
        spawn(askToClose());
    }
}

QCoro::Task<> RootWindow::askToClose() {
    QPointer<RootWindow> self = this;
    askingToClose_ = true;
    // The copy keeps the handler's captures alive while it is suspended, even if setCloseHandler
    // replaces the member meanwhile.
    const CloseHandler handler = closeHandler_;
    const bool mayClose = co_await handler();
    // The window may have been destroyed during the wait, and no member may be touched then.
    if (!self) {
        co_return;
    }
    askingToClose_ = false;
    if (mayClose) {
        // The flag stays set, so the repeated close is accepted without asking again.
        closeApproved_ = true;
        // Not from inside the close event that asked: Qt ignores a nested close.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

Navigator* navigatorKey() {
    RootWindow* root = RootWindow::instance();
    return root ? &root->navigator() : nullptr;
}

SnackBarService* snackbarKey() {
    RootWindow* root = RootWindow::instance();
    return root ? &root->snackBars() : nullptr;
}

} // namespace qv
